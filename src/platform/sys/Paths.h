#pragma once
// Where the program keeps its files: XDG data, config and cache folders (created on
// demand), a private temporary folder for the run, and file names made safe. Every folder
// the program creates there is 0700 and every file it creates 0600, whatever the umask.
#include <QFileDevice>
#include <QString>

namespace platform::sys {

// The modes of what the program creates for itself: files 0600, folders 0700.
inline constexpr QFileDevice::Permissions OwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions OwnerOnlyFolder = OwnerOnlyFile | QFileDevice::ExeOwner;

class Paths {
public:
    static QString dataDir();    // $XDG_DATA_HOME/Kavelta, mode 0700
    static QString configDir();  // $XDG_CONFIG_HOME/Kavelta, mode 0700
    static QString cacheDir();   // $XDG_CACHE_HOME/Kavelta, mode 0700
    static QString tempDir();    // private to this run (0700), removed at exit
    // Points this process's (and its children's) XDG config, data and cache folders at
    // folders made below root, so that tests, benchmarks and tools never read or write a
    // real installation. Call it before anything asks for a folder.
    static void usePrivateFolders(const QString& root);
    // Makes the folder and every missing folder above it with mode 0700; folders that
    // already exist keep their mode. False when it could not be made.
    static bool makePrivateFolder(const QString& path);
    // Creates the file when it is missing and sets it to 0600 (an existing one too).
    // False when it could not be created.
    static bool makePrivateFile(const QString& path);
    // A path in the private temp folder for a file name (made safe, extension kept).
    static QString tempFile(const QString& fileName);

    // A file name part from free text such as a person's name: accents dropped,
    // blanks removed, and only ASCII letters, digits, "-" and "_" kept (so no "/",
    // "." or ".." survives). Never empty ("arquivo"), at most 100 characters.
    static QString safeFileName(const QString& text);
    // Like safeFileName for a whole file name: the stem made safe, the extension
    // (letters and digits after the last ".") kept.
    static QString safeFileNameWithExtension(const QString& fileName);

    // The absolute path of a relative path from outside (an archive entry, a name
    // from the network) below folder; raises platform::Error when it would leave it.
    static QString inside(const QString& folder, const QString& relativePath);
};

} // namespace platform::sys
