#pragma once
// Base fixture of the end-to-end tests: every test starts from wiped
// registry keys and ends with no program of its own left running.
#include "e2e/driver.h"

#include <gtest/gtest.h>

class E2E : public ::testing::Test {
protected:
    void SetUp() override { e2e::wipeProgramKeys(); }
    // Settings of a program that has run before, so start-up asks nothing.
    static void seedSettings() {
        e2e::writeDword(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings", "Version", 183);
        e2e::writeDword(HKEY_CURRENT_USER, "Software\\Quorvel\\Settings", "ChkNVatStart", 0);
    }
    // Starts Quorvel and waits until start-up is over.
    void startIdle(e2e::QuorvelApp &app, const std::string &args = "") {
        ASSERT_TRUE(app.start(args));
        ASSERT_TRUE(app.waitIdle()) << "Quorvel did not finish starting";
    }
};
