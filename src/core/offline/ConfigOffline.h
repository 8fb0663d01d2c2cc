#pragma once
// The settings file `config.txt` of an offline copy: a digest line (RetornaMD5 of the plain
// values joined) and, scrambled by TdmOff::CriptografaConfig, the company, the
// authentication ("1": the operating system's), the file name and the folder; CR LF after
// each line. No login or password is ever written; an older file of 7 lines is read
// without them.
#include <QByteArray>
#include <QString>

struct ConfigOffline {
    enum class Estado { Valido, Invalido, Alterado };
    Estado estado = Estado::Invalido;
    QString empresa;
    QString autenticacao;
    QString banco;    // the file's name
    QString servidor; // its folder
};

// Largest file read; anything longer is no settings file.
constexpr qint64 kTamanhoMaximoConfig = 64 * 1024;

QByteArray EscreveConfigOffline(int empresaID, const QString& banco, const QString& servidor);
// Throws platform::Error when a value line does not unscramble.
ConfigOffline LeConfigOffline(const QByteArray& conteudo);
