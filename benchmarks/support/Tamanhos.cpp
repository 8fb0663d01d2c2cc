/*
 * Runs the benchmark program again as a child process for each size and merges the figures the
 * children print. The parent puts the size in an environment variable; a child finds it there,
 * while the parent reads 0. Child output is read line by line: figure lines are stored under a
 * name that carries the size, and other lines are echoed at once. After the last child come all
 * figures in the order read, then the growth ratios.
 */
#include "support/Tamanhos.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace kvbench {

namespace {

constexpr const char* kVariavelTamanho = "KV_BENCH_TAMANHO";

// One figure line of a child: "name_ms = 12.5", "ratio a/b = 1.32", "payslips = 5000".
const QRegularExpression& linhaDeFigura()
{
    // Group 1 is "ratio " with its space, or empty for a plain figure; groups 2 and 3 are name and
    // value. The anchors keep out lines with text around a figure.
    static const QRegularExpression re(QStringLiteral("^(ratio )?([A-Za-z0-9_./]+) = (-?[0-9.]+)$"));
    return re;
}

// The figure's name with the size in it.
QString comTamanho(const QString& prefixo, const QString& nome, const QString& tamanho)
{
    if (!prefixo.isEmpty())
        return prefixo + nome + QLatin1Char('_') + tamanho;
    // The unit stays last: "dashboard_ms" at 10k becomes "dashboard_10k_ms".
    if (nome.endsWith(QLatin1String("_ms")))
        return nome.chopped(3) + QLatin1Char('_') + tamanho + QStringLiteral("_ms");
    return nome + QLatin1Char('_') + tamanho;
}

} // namespace

int TamanhoDoProcesso()
{
    // An unset or non-numeric variable gives 0, which marks the parent.
    return qEnvironmentVariableIntValue(kVariavelTamanho);
}

QList<int> Tamanhos()
{
    QList<int> out;
    // Entries that are not positive integers are dropped, so "1000, x,0,2500" gives 1000 and 2500;
    // order and duplicates stay.
    for (const QString& t : qEnvironmentVariable("KV_BENCH_PESSOAS").split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int n = t.trimmed().toInt(); n > 0)
            out << n;
    if (!out.isEmpty())
        return out;
    // A PostgreSQL server is for the sizes a shared server serves.
    if (!qEnvironmentVariableIsEmpty("KV_BENCH_PG"))
        return {10000, 100000};
    return {1000, 10000, 100000};
}

QString NomeDoTamanho(int pessoas)
{
    return pessoas % 1000 == 0 ? QString::number(pessoas / 1000) + QLatin1Char('k') : QString::number(pessoas);
}

int ExecutaTamanhos(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList argumentos = app.arguments();
    const QString programa = argumentos.takeFirst();
    std::vector<std::pair<QString, QString>> figuras;  // in the order printed
    std::map<QString, std::map<int, double>> tempos;   // time figure → size → ms
    int falhas = 0;
    for (int pessoas : Tamanhos()) {
        const QString tamanho = NomeDoTamanho(pessoas);
        std::printf("== %d pessoas\n", pessoas);
        // Flushed before the child starts, since its error output goes straight to the terminal
        // and would otherwise overtake this heading.
        std::fflush(stdout);
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(kVariavelTamanho), QString::number(pessoas));
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        filho.start(programa, argumentos);
        if (!filho.waitForStarted(-1)) {
            std::printf("%s: não iniciou\n", qPrintable(programa));
            return 1;
        }
        // Takes only complete lines; a partial one stays buffered until its end arrives.
        const auto le = [&] {
            while (filho.canReadLine()) {
                const QString linha = QString::fromUtf8(filho.readLine()).trimmed();
                const QRegularExpressionMatch m = linhaDeFigura().match(linha);
                if (!m.hasMatch()) {
                    std::printf("%s\n", qPrintable(linha));
                    continue;
                }
                const QString nome = comTamanho(m.captured(1), m.captured(2), tamanho);
                figuras.emplace_back(nome, m.captured(3));
                // Ratios and counts stay out of the growth table, whose keys drop "_ms".
                if (m.captured(1).isEmpty() && m.captured(2).endsWith(QLatin1String("_ms")))
                    tempos[m.captured(2).chopped(3)][pessoas] = m.captured(3).toDouble();
            }
            std::fflush(stdout);
        };
        while (filho.state() != QProcess::NotRunning) {
            filho.waitForReadyRead(1000);
            le();
        }
        filho.waitForFinished(-1);
        // Picks up lines that arrived between the last read and the exit.
        le();
        if (!filho.atEnd()) // a last line without its end
            std::printf("%s\n", filho.readAll().constData());
        // A failed child doesn't stop the remaining sizes, and the figures it printed are kept.
        if (filho.exitStatus() != QProcess::NormalExit || filho.exitCode() != 0) {
            std::printf("== %d pessoas: o programa falhou (%d)\n", pessoas, filho.exitCode());
            ++falhas;
        }
    }
    std::printf("\n");
    for (const auto& [nome, valor] : figuras)
        std::printf("%s = %s\n", qPrintable(nome), qPrintable(valor));
    for (const auto& [nome, porTamanho] : tempos) {
        const auto dez = porTamanho.find(10000);
        const auto cem = porTamanho.find(100000);
        // Needs both sizes and a non-zero divisor: 20 ms at 10,000 and 28.4 ms at 100,000 print
        // 1.42.
        if (dez != porTamanho.end() && cem != porTamanho.end() && dez->second > 0)
            std::printf("%s_100k_over_10k = %.2f\n", qPrintable(nome), cem->second / dez->second);
    }
    std::fflush(stdout);
    return falhas ? 1 : 0;
}

} // namespace kvbench
