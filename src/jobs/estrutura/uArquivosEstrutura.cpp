/*
 * Moves job-structure content between the database and files. For text, LeListaTexto reads the
 * lines, LinhasNovas drops blanks and repeats while keeping file line numbers, and importa inserts
 * the rest in one transaction; ImportaFuncoes and ImportaResponsabilidades supply the ownership
 * check, the length limit and the insert. For the workbook, LePlanilhaFuncao gathers the data and
 * ExportaPlanilhaFuncao writes it without touching the database. Errors leave as platform::Error
 * with a message for the user.
 */
#include "jobs/estrutura/uArquivosEstrutura.h"

#include "core/uValores.h"
#include "platform/Error.h"
#include "platform/office/Spreadsheet.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Text.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>

using platform::db::Database;
using platform::sys::Paths;
namespace text = platform::sys::text;

namespace estrutura {

namespace {

// Makes one part of a file name: outer blanks are cut and each inner run of blanks becomes one
// underscore before safeFileName sees it, so "  Analista  de RH " is passed on as
// "Analista_de_RH".
QString parteSegura(const QString& nome)
{
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    return Paths::safeFileName(nome.trimmed().replace(brancos, QStringLiteral("_")));
}

// Answers the first column of the query as sorted texts. The order is set here by OrdenaTextos,
// which is why the queries passed in carry no "order by".
QStringList coluna(Database& db, const QString& sql, const platform::db::Params& p)
{
    QStringList out;
    for (const QSqlRecord& r : db.records(sql, p))
        out << r.value(0).toString();
    OrdenaTextos(out);
    return out;
}

// Inserts each new line through insere, in one transaction; a refusal names the line.
int importa(Database& db, const QStringList& Linhas, const QStringList& Existentes, int tamanho,
            const std::function<void(const QString&)>& insere)
{
    const QList<LinhaImportada> novas = LinhasNovas(Linhas, Existentes);
    platform::db::Transaction t(db);
    for (const LinhaImportada& l : novas) {
        // The length is checked before the insert so that the message can state the limit. A text
        // of exactly tamanho characters passes. Leaving by exception skips the commit, so lines
        // already inserted are not kept either.
        if (l.Texto.size() > tamanho)
            throw platform::Error(QStringLiteral("A linha %1 do arquivo tem mais de %2 caracteres. Nada foi importado.")
                                      .arg(l.Linha)
                                      .arg(tamanho));
        try {
            insere(l.Texto);
        } catch (const std::exception& e) {
            // The line number goes into the message and the cause into the second argument, so the
            // user sees which line to correct without losing the database's own text.
            throw platform::Error(QStringLiteral("A linha %1 do arquivo não pôde ser importada. Nada foi importado.")
                                      .arg(l.Linha),
                                  QString::fromUtf8(e.what()));
        }
    }
    t.commit();
    return int(novas.size());
}

} // namespace

QString NomeArquivoFuncoes(const QString& Familia)
{
    return QStringLiteral("Funções_") + parteSegura(Familia) + QStringLiteral(".txt");
}

QString NomeArquivoResponsabilidades(const QString& Funcao, const QString& Familia)
{
    return QStringLiteral("Responsabilidades_") + parteSegura(Funcao) + QLatin1Char('_') + parteSegura(Familia)
        + QStringLiteral(".txt");
}

QString NomeArquivoPlanilhaFuncao(const QString& Funcao)
{
    return QStringLiteral("Função_") + parteSegura(Funcao) + QStringLiteral(".xlsx");
}

void ExportaListaTexto(const QString& Arquivo, const QStringList& Itens)
{
    // A copy takes the closing line, so the caller's list is unchanged.
    QStringList linhas = Itens;
    linhas << kFimArquivo;
    text::writeLines(Arquivo, linhas, text::Encoding::Windows1252, text::LineEnding::CrLf);
}

QStringList LeListaTexto(const QString& Arquivo)
{
    QStringList linhas = text::readImportLines(Arquivo);
    // Only one closing line is removed and the match is exact: "Fim" in the middle of the file, or
    // "fim" at its end, stays an item. An exported list whose last item is "Fim" ends with two
    // such lines and gets its item back.
    if (!linhas.isEmpty() && linhas.last() == kFimArquivo)
        linhas.removeLast();
    return linhas;
}

QList<LinhaImportada> LinhasNovas(const QStringList& Linhas, const QStringList& Existentes)
{
    // Starts with the existing texts and grows with each accepted line, so one lookup covers both
    // kinds of repeat. With "b" existing, the lines "A", "", "A", "b", "a" give (1, "A") and (5,
    // "a").
    QSet<QString> vistos(Existentes.cbegin(), Existentes.cend());
    QList<LinhaImportada> novas;
    for (int i = 0; i < Linhas.size(); ++i) {
        const QString& linha = Linhas[i];
        if (linha.trimmed().isEmpty() || vistos.contains(linha))
            continue;
        vistos.insert(linha);
        // The number is the position in the file, not among the accepted lines, because importa
        // quotes it in its messages.
        novas.append({i + 1, linha});
    }
    return novas;
}

int ImportaFuncoes(Database& db, qint64 EmpresaID, qint64 FamiliaID, const QStringList& Linhas,
                   const QStringList& Existentes)
{
    const platform::db::Params dono{{QStringLiteral("F"), FamiliaID}, {QStringLiteral("E"), EmpresaID}};
    // Checked first because the insert writes both ids as given and would not itself notice a
    // family of another company.
    if (db.scalar(QStringLiteral("select count(*) from Familia where FamiliaID = :F and EmpresaID = :E"), dono).toInt() == 0)
        throw platform::Error(QStringLiteral("A família selecionada não pertence à empresa."));
    // Taken once, so all the functions of one import carry the same time.
    const QDateTime agora = platform::sys::Clock::local();
    return importa(db, Linhas, Existentes, 500, [&](const QString& texto) {
        db.insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                             {{QStringLiteral("EmpresaID"), EmpresaID},
                              {QStringLiteral("FamiliaID"), FamiliaID},
                              {QStringLiteral("Area"), texto},
                              {QStringLiteral("UltimaAtualizacao"), agora}});
    });
}

int ImportaResponsabilidades(Database& db, qint64 EmpresaID, qint64 AreaAtividadeID, const QStringList& Linhas,
                             const QStringList& Existentes)
{
    const platform::db::Params dono{{QStringLiteral("A"), AreaAtividadeID}, {QStringLiteral("E"), EmpresaID}};
    // The Atividade rows written below hold no EmpresaID; this check on the function is what ties
    // them to the company.
    if (db.scalar(QStringLiteral("select count(*) from AreaAtividade where AreaAtividadeID = :A and EmpresaID = :E"), dono)
            .toInt()
        == 0)
        throw platform::Error(QStringLiteral("A função selecionada não pertence à empresa."));
    const QDateTime agora = platform::sys::Clock::local();
    return importa(db, Linhas, Existentes, 1000, [&](const QString& texto) {
        db.insertReturningId(QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                             {{QStringLiteral("AreaAtividadeID"), AreaAtividadeID},
                              {QStringLiteral("Atividade"), texto},
                              {QStringLiteral("UltimaAtualizacao"), agora}});
    });
}

PlanilhaFuncao LePlanilhaFuncao(Database& db, qint64 EmpresaID, qint64 AreaAtividadeID)
{
    const platform::db::Params p{{QStringLiteral("A"), AreaAtividadeID}, {QStringLiteral("E"), EmpresaID}};
    PlanilhaFuncao dados;
    // Serves two ends: it reads the name and proves that the function is the company's. The query
    // for responsibilities further down has no company condition and relies on it.
    const auto nome = db.records(QStringLiteral("select Area from AreaAtividade where AreaAtividadeID = :A and EmpresaID = :E"), p);
    if (nome.isEmpty())
        throw platform::Error(QStringLiteral("A função selecionada não pertence à empresa."));
    dados.Funcao = nome.first().value(0).toString();
    // The placeholder takes only the fixed letters C and H given below; the ids remain bound
    // parameters.
    const QString itens = QStringLiteral(
        "select g.Descricao from AreaAtividadeCHAGenerico aag inner join GenericoCHA g on g.GenericoCHAID = aag.GenericoCHAID "
        "where aag.AreaAtividadeID = :A and g.EmpresaID = :E and g.Tipo = '%1'");
    dados.Conhecimentos = coluna(db, itens.arg(QLatin1Char('C')), p);
    dados.Habilidades = coluna(db, itens.arg(QLatin1Char('H')), p);
    dados.Responsabilidades = coluna(db, QStringLiteral("select Atividade from Atividade where AreaAtividadeID = :A"), p);
    return dados;
}

void ExportaPlanilhaFuncao(const QString& Arquivo, const PlanilhaFuncao& Dados)
{
    QList<platform::office::Sheet> planilhas;
    // Appends one sheet per call, so the order of the calls is the order in the workbook. An empty
    // list still gives a sheet with its title.
    const auto planilha = [&](const QString& nome, const QStringList& itens) {
        platform::office::Sheet s;
        s.name = nome;
        s.title = platform::office::TitleCell{QStringLiteral("Função: ") + Dados.Funcao, 14, true};
        s.rowHeight = 15;
        for (const QString& item : itens)
            s.rows.append({item});
        planilhas.append(s);
    };
    planilha(QStringLiteral("Conhecimentos"), Dados.Conhecimentos);
    planilha(QStringLiteral("Habilidades"), Dados.Habilidades);
    planilha(QStringLiteral("Responsabilidades"), Dados.Responsabilidades);
    platform::office::writeXlsx(Arquivo, planilhas);
}

} // namespace estrutura
