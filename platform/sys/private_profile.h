// Private-profile (ini) files with the Windows rules: sections and keys compared
// without regard to case, LF or CRLF read, CRLF written, everything else in the
// file kept as it was.
#pragma once

// The value of `key` in `section` read as a decimal integer. A missing file,
// section or key, or an empty value, gives `default_value`; a value without
// leading digits gives 0, and a negative value gives 0.
unsigned int GetPrivateProfileIntA(const char* section, const char* key, int default_value,
                                   const char* file_name);

// Sets `key` in `section` to `value`, adding the section or key when missing.
// A null `value` deletes the key, a null `key` the whole section. The file is
// replaced as a whole, so a reader never sees half of it. Returns non-zero on
// success; zero when the file cannot be read or written.
int WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                               const char* file_name);
