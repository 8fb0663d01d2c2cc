#pragma once
// Where the program keeps its files: XDG data, config and cache folders (created on
// demand), and a private temporary folder for the run.
#include <QString>

namespace platform::sys {

class Paths {
public:
    static QString dataDir();    // $XDG_DATA_HOME/Kavelta
    static QString configDir();  // $XDG_CONFIG_HOME/Kavelta
    static QString cacheDir();   // $XDG_CACHE_HOME/Kavelta
    static QString tempDir();    // private to this run, removed at exit
};

} // namespace platform::sys
