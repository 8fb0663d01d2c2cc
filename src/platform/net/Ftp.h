#pragma once
// FTP file repositories through libcurl: list a folder, make a folder with its missing
// parents, upload, download, delete. Explicit TLS (AUTH TLS) when the account asks for
// it, with the certificate checked. Paths are relative to the login folder unless
// they start with "/"; ".." and line breaks are refused. Every call is one session.
#include "platform/net/NetError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform::net {

struct FtpAccount {
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool tls = false;          // require explicit TLS for commands and data
    QString caFile;            // extra trusted certificates
    int timeoutSeconds = 120;
    QString root;              // the repository's folder on the server (for callers)
    QString webRoot;           // the address that serves the same folder over HTTP

    // Reads "ftp/<repository>/host|port|user|password|tls|ca_file|timeout|root|web_root".
    static FtpAccount fromSettings(const QString& repository);
};

class Ftp {
public:
    explicit Ftp(FtpAccount account);

    // Names of the entries of a folder (no paths), sorted. A missing folder raises.
    QStringList list(const QString& folder) const;
    // Whether the folder holds an entry of that name; a missing folder answers false.
    bool exists(const QString& folder, const QString& name) const;
    // Makes the folder and every missing parent; an existing folder is fine.
    void makeFolder(const QString& folder) const;
    // Uploads a local file (binary) to remotePath, making missing folders first.
    void upload(const QString& localFile, const QString& remotePath) const;
    void uploadData(const QByteArray& data, const QString& remotePath) const;
    // Downloads remotePath into localFile; no partial file is left on failure.
    void download(const QString& remotePath, const QString& localFile) const;
    void remove(const QString& remotePath) const;
    // Removes an empty folder.
    void removeFolder(const QString& folder) const;

    const FtpAccount& account() const { return m_account; }

private:
    QByteArray url(const QString& path, bool folder) const;
    void quote(const QByteArray& command, const QString& path, const QString& what) const;

    FtpAccount m_account;
};

} // namespace platform::net
