// Whether a path names the settings file.
#pragma once

// True however either of them is written (short or long names, relative parts).
bool IsSettingsFile(const char* path);
