#pragma once
// Reads a written .xlsx back: the sheet names, each cell of a sheet by its reference ("B2") with
// its text (shared strings) or its number, and whether it is a number.
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace kvtest {

// One member of the workbook's zip archive.
inline QString membroXlsx(const QString& xlsx, const QString& nome)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, nome});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

struct Celula {
    QString valor;
    bool numero = false;
};

// The names of the workbook's sheets, in their order.
inline QStringList planilhasXlsx(const QString& xlsx)
{
    QStringList nomes;
    static const QRegularExpression s(QStringLiteral("<sheet [^>]*name=\"([^\"]*)\""));
    for (auto it = s.globalMatch(membroXlsx(xlsx, QStringLiteral("xl/workbook.xml"))); it.hasNext();)
        nomes << it.next().captured(1);
    return nomes;
}

// The cells of the sheet at that position (1 is the first).
inline QMap<QString, Celula> celulasXlsx(const QString& xlsx, int planilha = 1)
{
    QStringList textos;
    static const QRegularExpression t(QStringLiteral("<t[^>]*>(.*?)</t>"));
    for (auto it = t.globalMatch(membroXlsx(xlsx, QStringLiteral("xl/sharedStrings.xml"))); it.hasNext();)
        textos.append(it.next().captured(1));
    QMap<QString, Celula> out;
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*?)(/>|>.*?</c>)"));
    static const QRegularExpression v(QStringLiteral("<v>([^<]+)</v>"));
    for (auto it = c.globalMatch(membroXlsx(xlsx, QStringLiteral("xl/worksheets/sheet%1.xml").arg(planilha))); it.hasNext();) {
        const auto m = it.next();
        const QString valor = v.match(m.captured(3)).captured(1);
        if (m.captured(2).contains(QLatin1String("t=\"s\"")))
            out.insert(m.captured(1), {textos.value(valor.toInt()), false});
        else if (!valor.isEmpty())
            out.insert(m.captured(1), {valor, true});
    }
    return out;
}

} // namespace kvtest
