#pragma once
// Installs the data files' key from the setting "dataFileKey" (32 characters,
// the same for every install). Called once at start-up, before the profile
// loads. A missing or malformed setting is logged (never the key itself) and
// leaves no key installed, so the data files are left untouched.
void InstallDataFileKey();
