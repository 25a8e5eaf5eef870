#pragma once
// The saved templates of one Yahoo ID in the registry.
#include <windows.h>

#include "status/md5.h"

#include <string>
#include <string_view>

// The value name of a text: its digest, or "" when none could be made.
using TemplateDigest = std::string (*)(std::string_view text);

// Writes the value for text; false when the key cannot be opened or created.
// Without a digest there is nothing to write, and no key is opened or made.
bool writeCustomStatus(const char *yahooId, std::string_view text, TemplateDigest digest = md5Hex);
// Deletes the value for text; false when the key does not open for writing.
// Without a digest there is nothing to delete, and no key is opened.
bool deleteCustomStatus(const char *yahooId, std::string_view text, TemplateDigest digest = md5Hex);
// Adds every stored template to the combo box; false on an enumeration error.
bool loadCustomList(const char *yahooId, HWND comboBox);
