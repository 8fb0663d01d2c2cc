#include "uCodigoPonto.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/sys/Text.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

using platform::Error;
using platform::db::Database;
using platform::db::Transaction;

namespace codigoponto {

namespace {

QString codigoLongo(int linha, const QString& codigo)
{
    return QStringLiteral("Linha %1 do arquivo: o código do ponto \"%2\" tem mais de %3 caracteres.")
        .arg(linha)
        .arg(codigo)
        .arg(TamanhoMaximoCodigo);
}

} // namespace

std::vector<LinhaArquivo> LeLinhas(const QStringList& Linhas)
{
    std::vector<LinhaArquivo> out;
    for (int i = 0; i < Linhas.size(); ++i) {
        const QString& linha = Linhas.at(i);
        const qsizetype sep = linha.indexOf(QLatin1Char(';'));
        if (sep < 0)
            continue;
        const QString codigo = linha.left(sep);
        QString nome = linha.mid(sep + 1);
        nome.remove(QLatin1Char(';'));
        if (codigo.isEmpty() || nome.isEmpty())
            continue;
        if (codigo.size() > TamanhoMaximoCodigo)
            throw Error(codigoLongo(i + 1, codigo));
        out.push_back({i + 1, codigo, nome.trimmed()});
    }
    return out;
}

std::vector<LinhaArquivo> LeArquivo(const QString& Caminho)
{
    const QFileInfo info(Caminho);
    if (info.exists() && info.size() > TamanhoMaximoArquivo)
        throw Error(QStringLiteral("O arquivo \"%1\" é grande demais para uma lista de códigos de ponto (o limite é de %2 MB).")
                        .arg(info.fileName())
                        .arg(TamanhoMaximoArquivo / (1024 * 1024)));
    // A file with control bytes (no text file of names and codes) is refused naming the line.
    return LeLinhas(platform::sys::text::readImportLines(Caminho, TamanhoMaximoArquivo));
}

std::vector<Pessoa> CarregaPessoas(Database& db, qint64 EmpresaID)
{
    std::vector<Pessoa> out;
    auto q = db.query(QStringLiteral("select ColaboradorID, Nome, CodigoPonto from Colaborador where EmpresaID = :EmpresaID"),
                      {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(out.begin(), out.end(), [&](const Pessoa& a, const Pessoa& b) {
        const int c = collator.compare(a.Nome, b.Nome);
        return c != 0 ? c < 0 : a.ColaboradorID < b.ColaboradorID;
    });
    return out;
}

int Casa(const std::vector<Pessoa>& Pessoas, const LinhaArquivo& Linha)
{
    for (size_t i = 0; i < Pessoas.size(); ++i)
        if (Pessoas[i].CodigoPonto == Linha.Codigo)
            return int(i);
    if (Linha.Nome.isEmpty())
        return -1;
    for (size_t i = 0; i < Pessoas.size(); ++i)
        if (Pessoas[i].Nome.contains(Linha.Nome, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

void Grava(Database& db, qint64 EmpresaID, const std::vector<Vinculo>& Vinculos)
{
    Transaction t(db);
    for (const Vinculo& v : Vinculos) {
        if (v.Codigo.isEmpty() || v.Codigo.size() > TamanhoMaximoCodigo)
            throw Error(QStringLiteral("O código do ponto \"%1\" precisa ter de 1 a %2 caracteres.")
                            .arg(v.Codigo)
                            .arg(TamanhoMaximoCodigo));
        const int n = db.execute(QStringLiteral("update Colaborador set CodigoPonto = :Codigo "
                                                "where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
                                 {{QStringLiteral("Codigo"), v.Codigo},
                                  {QStringLiteral("ColaboradorID"), v.ColaboradorID},
                                  {QStringLiteral("EmpresaID"), EmpresaID}});
        if (n != 1)
            throw Error(QStringLiteral("Um dos colaboradores vinculados não existe mais nesta empresa; nada foi gravado."));
    }
    t.commit();
}

QString SqlContratadosComFilial()
{
    return QStringLiteral("select C.ColaboradorID, C.Nome, (select E.NomeFantasia from Empresa E "
                          "where E.EmpresaID = coalesce(C.EmpresaIDFilial, C.EmpresaID)) as Filial "
                          "from Colaborador C where ")
        + CondicaoSituacao(SituacaoColaborador::Contratados);
}

} // namespace codigoponto
