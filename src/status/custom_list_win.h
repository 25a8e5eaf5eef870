#pragma once
// The saved templates of one Yahoo ID in the registry.
#include <windows.h>

#include <string_view>

// Writes the value for text; false when the key cannot be opened or created.
bool writeCustomStatus(const char *yahooId, std::string_view text);
// Deletes the value for text; false when the key does not open for writing.
bool deleteCustomStatus(const char *yahooId, std::string_view text);
// Adds every stored template to the combo box; false on an enumeration error.
bool loadCustomList(const char *yahooId, HWND comboBox);
