#include "profiles/publicacao/uPublicaArquivoPerfil.h"

#include "core/Utils.h"
#include "platform/db/Database.h"
#include "platform/sys/Settings.h"

#include <QFileInfo>
#include <QStringList>

using platform::db::Database;
using platform::net::Ftp;
using platform::net::FtpAccount;

namespace publicacao {

namespace {

const QString kErroInesperado =
    QStringLiteral("Ocorreu um problema inesperado no sistema.\rSe o problema persistir entre em contato com o desenvolvedor.");
const QString kDanosReparados =
    QStringLiteral("Ocorreu um erro ao enviar o arquivo. Os danos foram reparados. Tente enviar novamente.");

// A folder below another (an empty root is the login folder).
QString dentro(const QString& pasta, const QString& nome)
{
    QString p = pasta;
    while (p.endsWith(QLatin1Char('/')) && p.size() > 1)
        p.chop(1);
    return p.isEmpty() ? nome : p + QLatin1Char('/') + nome;
}

} // namespace

FalhaPublicacao::FalhaPublicacao(Etapa e, const QString& detalhe, const QString& mensagem)
    : platform::Error(!mensagem.isEmpty() ? mensagem : e == Etapa::Registro ? kDanosReparados : kErroInesperado, detalhe), etapa(e)
{
}

const QStringList& TiposArquivo()
{
    static const QStringList tipos = {QStringLiteral("RC - Resumo Comportamental"), QStringLiteral("TC - Tendência Comportamental"),
                                      QStringLiteral("NF - Nexum Flex"),            QStringLiteral("NC - Nexum Competências"),
                                      QStringLiteral("EN - Empreendedor Néxico"),   QStringLiteral("GN - Gráfico Néxico")};
    return tipos;
}

FtpAccount ContaRepositorio()
{
    FtpAccount conta = FtpAccount::fromSettings(QStringLiteral("perfil"));
    // The account's password crosses the network: TLS unless the installation says otherwise.
    conta.tls = platform::sys::Settings::flag(QStringLiteral("ftp/perfil/tls"), true);
    return conta;
}

bool AnaliseDaPessoa(Database& banco, int EmpresaID, int ColaboradorID, int HistoricoAPRID)
{
    return banco
               .scalar(QStringLiteral("select count(*) from HistoricoAPR where HistoricoAPRID = :h and ColaboradorID = :c "
                                      "and EmpresaID = :e"),
                       {{QStringLiteral("h"), HistoricoAPRID}, {QStringLiteral("c"), ColaboradorID}, {QStringLiteral("e"), EmpresaID}})
               .toInt()
        > 0;
}

bool TipoPublicado(Database& banco, int HistoricoAPRID, const QString& Tipo)
{
    return banco
               .scalar(QStringLiteral("select count(Arquivo) from HistoricoAprArquivo where HistoricoAPRID = :h and Tipo = :t"),
                       {{QStringLiteral("h"), HistoricoAPRID}, {QStringLiteral("t"), Tipo}})
               .toInt()
        > 0;
}

QString NomeArquivoRemoto(const QString& Tipo, const QDateTime& Quando, const QString& Aleatorio)
{
    return Tipo.left(2) + Quando.toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss")) + QLatin1Char('_') + Aleatorio
        + QStringLiteral(".pdf");
}

Resultado Publica(Database& banco, const FtpAccount& conta, const Pedido& pedido, const QDateTime& Quando,
                  const Progresso& progresso)
{
    const auto passo = [&progresso](int n, const QString& texto) {
        if (progresso)
            progresso(n, texto);
    };
    if (!QFileInfo(pedido.ArquivoLocal).isFile())
        throw platform::Error(QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(pedido.ArquivoLocal));
    if (!TiposArquivo().contains(pedido.Tipo))
        throw platform::Error(QStringLiteral("Campo Tipo deve ser informado."));
    if (!AnaliseDaPessoa(banco, pedido.EmpresaID, pedido.ColaboradorID, pedido.HistoricoAPRID))
        throw platform::Error(QStringLiteral("A análise informada não é deste colaborador nesta empresa."));
    if (TipoPublicado(banco, pedido.HistoricoAPRID, pedido.Tipo))
        throw platform::Error(QStringLiteral("Já existe um arquivo com este tipo publicado."));

    Resultado r;
    const QString pessoa = QString::number(pedido.ColaboradorID);
    const QString analise = QString::number(pedido.HistoricoAPRID);
    const QString nome = NomeArquivoRemoto(pedido.Tipo, Quando, GeraTextoAleatorio(16, true, false, true));
    const QString pastaPessoa = dentro(conta.root, pessoa);
    const QString pastaAnalise = dentro(pastaPessoa, analise);
    r.Remoto = dentro(pastaAnalise, nome);
    QString web = conta.webRoot;
    if (!web.endsWith(QLatin1Char('/')))
        web += QLatin1Char('/');
    r.Arquivo = web + pessoa + QLatin1Char('/') + analise + QLatin1Char('/') + nome;
    if (r.Arquivo.size() > 120)
        throw platform::Error(QStringLiteral("O endereço do arquivo passa de 120 caracteres; encurte o endereço web do repositório "
                                             "nas configurações da instalação."));

    const Ftp ftp(conta);
    try {
        passo(1, QStringLiteral("Verificando as pastas do colaborador..."));
        if (!ftp.exists(conta.root, pessoa)) {
            ftp.makeFolder(pastaPessoa);
            r.PastasCriadas << pastaPessoa;
        }
        if (!ftp.exists(pastaPessoa, analise)) {
            ftp.makeFolder(pastaAnalise);
            r.PastasCriadas << pastaAnalise;
        }
    } catch (const std::exception& e) {
        throw FalhaPublicacao(Etapa::Pastas, platform::errorText(e));
    }
    try {
        passo(2, QStringLiteral("Enviando o arquivo..."));
        ftp.upload(pedido.ArquivoLocal, r.Remoto);
    } catch (const std::exception& e) {
        throw FalhaPublicacao(Etapa::Envio, platform::errorText(e));
    }
    try {
        passo(3, QStringLiteral("Gravando o registro do arquivo..."));
        platform::db::Transaction t(banco);
        // Asked again inside the write: another desktop may have published meanwhile.
        if (!AnaliseDaPessoa(banco, pedido.EmpresaID, pedido.ColaboradorID, pedido.HistoricoAPRID))
            throw platform::Error(QStringLiteral("A análise informada não é deste colaborador nesta empresa."));
        if (TipoPublicado(banco, pedido.HistoricoAPRID, pedido.Tipo))
            throw platform::Error(QStringLiteral("Já existe um arquivo com este tipo publicado."));
        r.HistoricoAprArquivoID = banco.insertReturningId(QStringLiteral("HistoricoAprArquivo"), QStringLiteral("HistoricoAprArquivoID"),
                                                          {{QStringLiteral("HistoricoAPRID"), pedido.HistoricoAPRID},
                                                           {QStringLiteral("Arquivo"), r.Arquivo},
                                                           {QStringLiteral("Tipo"), pedido.Tipo},
                                                           {QStringLiteral("Liberado"), pedido.Liberado ? 1 : 0}});
        t.commit();
    } catch (const std::exception& e) {
        // Repair: the file of a publication that was not recorded leaves the server.
        try {
            if (ftp.exists(pastaAnalise, nome))
                ftp.remove(r.Remoto);
        } catch (const std::exception& remocao) {
            // Not repaired: said so, with the file to remove by hand.
            throw FalhaPublicacao(Etapa::Registro,
                                  platform::errorText(e) + QStringLiteral("\n") + platform::errorText(remocao),
                                  QStringLiteral("Ocorreu um erro ao enviar o arquivo e não foi possível removê-lo do servidor (%1). "
                                                 "Tente enviar novamente.")
                                      .arg(r.Remoto));
        }
        throw FalhaPublicacao(Etapa::Registro, platform::errorText(e));
    }
    passo(4, QStringLiteral("Arquivo publicado."));
    return r;
}

// ---- A candidate's analysis on the recruitment site (table apr) ---------------------------

void GaranteTabelaApr(Database& site)
{
    if (site.backend() != platform::db::Backend::SQLite)
        return;
    site.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS apr (idApr INTEGER PRIMARY KEY AUTOINCREMENT, resumo_geral TEXT, estilo_lideranca TEXT, "
        "motivadores TEXT, produzir_melhor TEXT, aspectos_risco TEXT, informacoes TEXT, idUsuario INTEGER, A INTEGER, "
        "C INTEGER, R INTEGER, E INTEGER, data_realizado DATE, estilo_descisao TEXT)"));
}

std::optional<QSqlRecord> AnaliseCandidato(Database& site, qint64 idUsuario)
{
    const QList<QSqlRecord> linhas = site.records(QStringLiteral("select * from apr where idUsuario = :idUsuario order by idApr"),
                                                  {{QStringLiteral("idUsuario"), idUsuario}});
    if (linhas.isEmpty())
        return std::nullopt;
    return linhas.first();
}

std::optional<RecusaAnalise> ConfereAnaliseCandidato(const QString& DataDigitada, const QList<QPair<QString, QString>>& Fatores)
{
    QString digitos = DataDigitada;
    digitos.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    if (digitos.trimmed().isEmpty())
        return RecusaAnalise{-1, QStringLiteral("Data da Realização não pode ser vazia.")};
    if (!ValidaData(DataDigitada))
        return RecusaAnalise{-1, QStringLiteral("Data da Realização Inválida.")};
    for (int k = 0; k < Fatores.size(); ++k)
        if (Fatores[k].second.trimmed().toInt() == 0)
            return RecusaAnalise{k, QStringLiteral("Informe um valor para o Fator %1.").arg(Fatores[k].first)};
    return std::nullopt;
}

qint64 GravaAnaliseCandidato(Database& site, qint64 idApr, const QVariantMap& Valores)
{
    platform::db::Transaction t(site);
    qint64 id = idApr;
    if (idApr > 0) {
        QStringList sets;
        for (auto it = Valores.cbegin(); it != Valores.cend(); ++it)
            sets << it.key() + QStringLiteral(" = :") + it.key();
        platform::db::Params valores = Valores;
        valores.insert(QStringLiteral("idApr"), idApr);
        // A row deleted on the site meanwhile is said so rather than left unsaved quietly.
        if (site.scalar(QStringLiteral("select count(*) from apr where idApr = :idApr"), {{QStringLiteral("idApr"), idApr}})
                .toInt()
            == 0)
            throw platform::Error(QStringLiteral("A análise foi excluída no site por outro usuário. Feche e abra novamente."));
        site.execute(QStringLiteral("update apr set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where idApr = :idApr"),
                     valores);
    } else {
        id = site.insertReturningId(QStringLiteral("apr"), QStringLiteral("idApr"), Valores);
    }
    t.commit();
    return id;
}

} // namespace publicacao
