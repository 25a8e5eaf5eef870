#pragma once
// What the screen shows, for the tests that look at the program's windows.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// A window's client area as the screen shows it.
class Screen {
public:
    explicit Screen(HWND window) {
        RECT r;
        GetClientRect(window, &r);
        POINT origin = {0, 0};
        ClientToScreen(window, &origin);
        grab(origin.x, origin.y, r.right, r.bottom);
    }
    Screen(int x, int y, int w, int h) { grab(x, y, w, h); }

    COLORREF at(POINT p) const {
        if (p.x < 0 || p.y < 0 || p.x >= w_ || p.y >= h_)
            return CLR_INVALID;
        const uint32_t v = pixels_[static_cast<size_t>(p.y) * w_ + p.x];
        return RGB((v >> 16) & 255, (v >> 8) & 255, v & 255);
    }
    int count(const RECT &r, const std::function<bool(COLORREF)> &test) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (test(at({x, y})))
                    ++n;
        return n;
    }
    // As a 24-bit picture: viewers take the unused fourth byte of 32-bit ones for transparency.
    bool save(const std::string &path) const {
        const size_t stride = (static_cast<size_t>(w_) * 3 + 3) & ~size_t(3);
        std::vector<unsigned char> rows(stride * h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const uint32_t v = pixels_[static_cast<size_t>(y) * w_ + x];
                unsigned char *p = &rows[(h_ - 1 - y) * stride + x * 3]; // bottom-up
                p[0] = v & 255;
                p[1] = (v >> 8) & 255;
                p[2] = (v >> 16) & 255;
            }
        BITMAPINFOHEADER info = header();
        info.biHeight = h_;
        info.biBitCount = 24;
        BITMAPFILEHEADER file = {};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = file.bfOffBits + static_cast<DWORD>(rows.size());
        FILE *out = std::fopen(path.c_str(), "wb");
        if (!out)
            return false;
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&info, sizeof info, 1, out);
        std::fwrite(rows.data(), 1, rows.size(), out);
        return std::fclose(out) == 0;
    }

private:
    BITMAPINFOHEADER header() const {
        BITMAPINFOHEADER info = {};
        info.biSize = sizeof info;
        info.biWidth = w_;
        info.biHeight = -h_; // top-down
        info.biPlanes = 1;
        info.biBitCount = 32;
        info.biCompression = BI_RGB;
        return info;
    }
    void grab(int x, int y, int w, int h) {
        w_ = w;
        h_ = h;
        pixels_.assign(static_cast<size_t>(w) * h, 0);
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, w, h, screen, x, y, SRCCOPY);
        SelectObject(memory, old);
        BITMAPINFOHEADER info = header();
        GetDIBits(memory, bitmap, 0, static_cast<UINT>(h), pixels_.data(), reinterpret_cast<BITMAPINFO *>(&info),
                  DIB_RGB_COLORS);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }

    int w_ = 0, h_ = 0;
    std::vector<uint32_t> pixels_;
};
