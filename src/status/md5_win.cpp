#include "status/md5.h"

#include "base/activity_log.h"
#include "status/custom_status.h"

#include <windows.h>
#include <wincrypt.h>

namespace {
constexpr char kContainer[] = "Quorvel_hash";

struct Provider {
    HCRYPTPROV handle = 0;
    ~Provider() {
        if (handle)
            CryptReleaseContext(handle, 0);
    }
};

struct Hash {
    HCRYPTHASH handle = 0;
    ~Hash() {
        if (handle)
            CryptDestroyHash(handle);
    }
};
} // namespace

std::string md5Hex(std::string_view text) {
    Provider provider;
    if (!CryptAcquireContextA(&provider.handle, kContainer, nullptr, PROV_RSA_FULL, 0) &&
        !CryptAcquireContextA(&provider.handle, kContainer, nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET)) {
        addLog("ERROR: CryptAcquireContext");
        return {};
    }
    Hash hash;
    if (!CryptCreateHash(provider.handle, CALG_MD5, 0, 0, &hash.handle)) {
        addLog("ERROR: CryptCreateHash");
        return {};
    }
    if (!CryptHashData(hash.handle, reinterpret_cast<const BYTE *>(text.data()), static_cast<DWORD>(text.size()),
                       0)) {
        addLog("ERROR: CryptHashData");
        return {};
    }
    DWORD size = 0, sizeLength = sizeof size;
    if (!CryptGetHashParam(hash.handle, HP_HASHSIZE, reinterpret_cast<BYTE *>(&size), &sizeLength, 0) ||
        size != 16) {
        addLog("ERROR: CryptGetHashParam");
        return {};
    }
    BYTE digest[16];
    DWORD digestLength = sizeof digest;
    if (!CryptGetHashParam(hash.handle, HP_HASHVAL, digest, &digestLength, 0) || digestLength != sizeof digest) {
        addLog("ERROR: #2 CryptGetHashParam");
        return {};
    }
    return hexDigest(digest, sizeof digest);
}
