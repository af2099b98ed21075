#pragma once

// The registry: keys and their named values, kept in an ini-like file per root.
//   current user   $XDG_CONFIG_HOME/Halvorin/registry.ini (~/.config/Halvorin/registry.ini)
//   local machine  Halvorin/registry.ini in the all-users application data (/etc/xdg/Halvorin/registry.ini)
// A key is a section named by its path ("Software\Halvorin\DpxPath", compared without regard to case,
// leading and trailing backslashes ignored); its values are "name=value" lines, the default value under the
// name "@". Values are texts; integers are their decimal texts. Every change is written to the file at
// once, through a temporary file and a rename.

#include <string>
#include <utility>
#include <vector>

namespace halvorin {

enum class RegistryRoot { CurrentUser, LocalMachine };

// A key's named values as one read of the file found them.
struct TRegistryValues {
    std::string name;
    // "name=value" pairs in the file's order; the default value under "@".
    std::vector<std::pair<std::string, std::string>> values;

    // As TRegistry::ReadString and ReadInteger, from what was read.
    std::string ReadString(const std::string& valueName) const;
    int ReadInteger(const std::string& valueName, int def = 0) const;
};

class TRegistry {
public:
    explicit TRegistry(RegistryRoot root = RegistryRoot::CurrentUser);

    // Opens the key (made when missing and canCreate is set); false when it does not exist or cannot be
    // made. A relative path opens below the current key; a path starting with "\" from the root.
    bool OpenKey(const std::string& key, bool canCreate);
    bool OpenKeyReadOnly(const std::string& key);
    void CloseKey();
    const std::string& CurrentPath() const { return current_; }

    bool KeyExists(const std::string& key) const;
    bool HasSubKeys() const;
    // Names of the direct subkeys of the current key, in the file's order.
    std::vector<std::string> GetKeyNames() const;
    std::vector<std::string> GetValueNames() const;
    // The direct subkeys of key (a path as OpenKey takes it) with their values, from a single read of the file,
    // in the file's order; empty when the key does not exist. For a walk over many subkeys, where opening
    // each and reading its values one by one reads the whole file every time.
    std::vector<TRegistryValues> ReadSubKeys(const std::string& key) const;
    bool ValueExists(const std::string& name) const;

    // Empty for a missing value; the default value is the name "" or "@".
    std::string ReadString(const std::string& name) const;
    // The value as a decimal integer; def when missing or not a number.
    int ReadInteger(const std::string& name, int def = 0) const;
    // False when no key is open for writing or the file cannot be written.
    bool WriteString(const std::string& name, const std::string& value);
    bool WriteInteger(const std::string& name, int value);
    bool DeleteValue(const std::string& name);
    // Deletes the key with all its subkeys.
    bool DeleteKey(const std::string& key);

    // The file that holds this root.
    std::string FileName() const;

private:
    std::string Resolve(const std::string& key) const;

    RegistryRoot root_;
    std::string current_;
    bool open_ = false;
    bool writable_ = false;
};

} // namespace halvorin
