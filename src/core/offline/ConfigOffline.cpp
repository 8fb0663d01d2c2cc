#include "core/offline/ConfigOffline.h"

#include "core/Utils.h"
#include "core/offline/udmOff.h"

#include <QStringList>

QByteArray EscreveConfigOffline(int empresaID, const QString& banco, const QString& servidor)
{
    const QStringList valores = {QString::number(empresaID), QStringLiteral("1"), banco, servidor};
    QByteArray r = RetornaMD5(valores.join(QString())).toLatin1() + "\r\n";
    for (const QString& v : valores)
        r += TdmOff::CriptografaConfig(v).toLatin1() + "\r\n";
    return r;
}

ConfigOffline LeConfigOffline(const QByteArray& conteudo)
{
    ConfigOffline c;
    if (conteudo.size() > kTamanhoMaximoConfig)
        return c;
    QStringList linhas = QString::fromLatin1(conteudo).split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    if (linhas.size() != 5 && linhas.size() != 7)
        return c;
    QStringList valores;
    for (int i = 1; i < linhas.size(); ++i)
        valores << TdmOff::DesCriptografaConfig(linhas[i]);
    if (RetornaMD5(valores.join(QString())) != linhas[0]) {
        c.estado = ConfigOffline::Estado::Alterado;
        return c;
    }
    c.estado = ConfigOffline::Estado::Valido;
    c.empresa = valores[0];
    c.autenticacao = valores[1];
    c.banco = valores[2];
    c.servidor = valores[3];
    return c;
}
