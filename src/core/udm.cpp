#include "core/udm.h"

#include "hosted/EnvioLoginAcesso.h"
#include "hosted/ExecutorEmails.h"
#include "hosted/Schema.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QtConcurrent>

using platform::db::ConnectionParams;
using platform::db::DataSet;
using platform::db::Database;
using platform::db::FieldType;

Tdm* dm = nullptr;

namespace {
std::unique_ptr<Database> conectaPrincipal()
{
    auto db = std::make_unique<Database>(ConnectionParams::fromSettings(
        QStringLiteral("database"), platform::sys::Paths::dataDir() + QStringLiteral("/kavelta.db")));
    db->open();
    return db;
}

std::unique_ptr<Database> conectaSite()
{
    // Opened on first use: the site's server may be out of reach without stopping the program.
    return std::make_unique<Database>(ConnectionParams::fromSettings(
        QStringLiteral("site"), platform::sys::Paths::dataDir() + QStringLiteral("/fenvia.db")));
}
} // namespace

Tdm::Tdm(QObject* parent)
    : Tdm(conectaPrincipal(), conectaSite(), parent)
{
}

Tdm::Tdm(std::unique_ptr<Database> principal, std::unique_ptr<Database> site, QObject* parent)
    : QObject(parent)
    , cdsEstado(*principal)
    , cdsCidade(*principal)
    , cdsTitulo(*principal)
    , cdsControleAcesso(*principal)
    , cdsGrupoAcessoItemVerificacao(*principal)
    , sdsDadosPerfilColaborador(*principal)
    , sdsDadosPerfilIdeal(*principal)
    , sdsEmpresa(*principal)
    , sdsTemp(*principal)
    , m_principal(std::move(principal))
    , m_site(std::move(site))
{
    setObjectName(QStringLiteral("dm"));
    hosted::migrateMainDatabase(*m_principal);
    prepara();
}

Tdm::~Tdm()
{
    m_envioLogins.waitForFinished();
    cdsCidade.close();
    cdsEstado.close();
}

void Tdm::prepara()
{
    cdsEstado.setObjectName(QStringLiteral("cdsEstado"));
    cdsEstado.setCommandText(QStringLiteral("select * from Estado order by Estado"));
    cdsEstado.addField(QStringLiteral("EstadoID"), FieldType::Integer).required = true;
    cdsEstado.addField(QStringLiteral("Estado"), FieldType::String, 80);
    cdsEstado.addField(QStringLiteral("Sigla"), FieldType::String, 2);
    cdsEstado.setReadOnly(true);
    // People read these lists alphabetically: ordered in Portuguese collation here (SQLite
    // and a PostgreSQL without locale order by bytes), and kept so through every reopen.
    cdsEstado.sortBy(QStringLiteral("Estado"));

    cdsCidade.setObjectName(QStringLiteral("cdsCidade"));
    cdsCidade.setCommandText(QStringLiteral("select * from Cidade order by Cidade"));
    cdsCidade.addField(QStringLiteral("CidadeID"), FieldType::Integer).required = true;
    cdsCidade.addField(QStringLiteral("EstadoID"), FieldType::Integer);
    cdsCidade.addField(QStringLiteral("Cidade"), FieldType::String, 120);
    cdsCidade.setReadOnly(true);
    cdsCidade.sortBy(QStringLiteral("Cidade"));

    // The city list shows the cities of the state under the cursor.
    cdsEstado.afterScroll = [this](DataSet& estados) {
        if (!cdsCidade.isOpen())
            return;
        const QVariant estado = estados.isEmpty() ? QVariant() : estados.value(QStringLiteral("EstadoID"));
        const int campo = cdsCidade.fieldIndex(QStringLiteral("EstadoID"));
        cdsCidade.setFilter([estado, campo](const platform::db::Record& r) {
            return !estado.isNull() && r.value(campo).toLongLong() == estado.toLongLong();
        });
    };

    cdsTitulo.setObjectName(QStringLiteral("cdsTitulo"));
    cdsTitulo.setCommandText(QStringLiteral(
        "select Titulo.* from Titulo inner join Familia b on Titulo.FamiliaID = b.FamiliaID "
        "where Titulo.EmpresaID = :EmpresaID and (Ocultar = 0 or Ocultar is null) "
        "and COALESCE(b.flag_Exibir, 0) = 1 order by Titulo"));
    cdsTitulo.addField(QStringLiteral("TituloID"), FieldType::Integer).required = true;
    cdsTitulo.addField(QStringLiteral("EmpresaID"), FieldType::Integer).required = true;
    cdsTitulo.addField(QStringLiteral("FamiliaID"), FieldType::Integer).required = true;
    cdsTitulo.addField(QStringLiteral("Codigo"), FieldType::String, 7);
    cdsTitulo.addField(QStringLiteral("Titulo"), FieldType::String, 120);
    cdsTitulo.addField(QStringLiteral("Descricao"), FieldType::Memo);
    cdsTitulo.setReadOnly(true);
    cdsTitulo.sortBy(QStringLiteral("Titulo"));
    cdsTitulo.setParam(QStringLiteral("EmpresaID"), 0);

    cdsControleAcesso.setObjectName(QStringLiteral("cdsControleAcesso"));
    cdsControleAcesso.setCommandText(QStringLiteral(
        "select GrupoAcessoItem.*, Item.* from GrupoAcessoItem, Item "
        "where GrupoAcessoID = :GrupoAcessoID and GrupoAcessoItem.ItemID = Item.ItemID"));
    cdsControleAcesso.setParam(QStringLiteral("GrupoAcessoID"), 0);

    cdsGrupoAcessoItemVerificacao.setObjectName(QStringLiteral("cdsGrupoAcessoItemVerificacao"));
    cdsGrupoAcessoItemVerificacao.setCommandText(QStringLiteral(
        "select GrupoAcessoItem.*, Item.NomeFormPai, Item.TipoSys, Item.Nome as NomeItem, Item.Tipo "
        "from GrupoAcessoItem, Item "
        "where GrupoAcessoID = :GrupoAcessoID and GrupoAcessoItem.ItemID = Item.ItemID"));
    cdsGrupoAcessoItemVerificacao.setParam(QStringLiteral("GrupoAcessoID"), 0);

    sdsDadosPerfilColaborador.setObjectName(QStringLiteral("sdsDadosPerfilColaborador"));
    sdsDadosPerfilColaborador.setCommandText(QStringLiteral(
        "select * from HistoricoAPR where EmpresaID = :EmpresaID and ColaboradorID = :ColaboradorID "
        "order by RealizadoEm desc limit 1"));
    sdsDadosPerfilColaborador.setReadOnly(true);

    sdsDadosPerfilIdeal.setObjectName(QStringLiteral("sdsDadosPerfilIdeal"));
    sdsDadosPerfilIdeal.setCommandText(QStringLiteral(
        "select * from AreaAtividadePerfilIdeal ai, PerfilIdealCargo pc "
        "where ai.AreaAtividadeID = :AreaAtividadeID and ai.EmpresaID = :EmpresaID "
        "and pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID order by pc.Opcao"));
    sdsDadosPerfilIdeal.setReadOnly(true);

    sdsEmpresa.setObjectName(QStringLiteral("sdsEmpresa"));
    sdsEmpresa.setCommandText(QStringLiteral("select * from Empresa where EmpresaID = :pEmpresaID"));
    sdsEmpresa.setReadOnly(true);

    sdsTemp.setObjectName(QStringLiteral("sdsTemp"));

    // Loading fills the state and city lists; the job-title list opens empty (no company yet).
    cdsCidade.open();
    cdsEstado.open();
    cdsEstado.first();
    cdsEstado.afterScroll(cdsEstado);
    cdsTitulo.open();
}

QDateTime Tdm::DataHoraServidor()
{
    return m_principal->serverNow();
}

qint64 Tdm::RetornaUltimoID(const QString& NomeTabela)
{
    return m_principal->lastInsertedId(NomeTabela);
}

QString Tdm::ArquivoGridConfig(const QString& NomeForm, const QString& nomeGrade, int Tipo)
{
    QString form = NomeForm;
    form.remove(QLatin1Char('_'));
    const QString dir = platform::sys::Paths::configDir() + QStringLiteral("/grades");
    platform::sys::Paths::makePrivateFolder(dir);
    return dir + QLatin1Char('/') + form + nomeGrade + QString::number(Tipo);
}

void Tdm::SalvaGridConfig(const QString& Comando, const QString& NomeForm, QTableView* Grid, int Tipo)
{
    if (!Grid)
        return;
    const QString arquivo = ArquivoGridConfig(NomeForm, Grid->objectName(), Tipo);
    const QString comando = Comando.toUpper();
    // The file holds the header's own state: order, widths and hidden columns.
    if (comando == QLatin1String("ABRIR")) {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly))
            Grid->horizontalHeader()->restoreState(f.readAll());
    } else if (comando == QLatin1String("SALVAR")) {
        QFile::remove(arquivo);
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw platform::Error(QStringLiteral("Não foi possível gravar a configuração da grade em %1.").arg(arquivo));
        f.write(Grid->horizontalHeader()->saveState());
    }
}

void Tdm::ReiniciaConexaoMySQL()
{
    m_site->close();
}

QFuture<int> Tdm::EnviaLoginsAcesso()
{
    if (!hosted::EnvioEmailConfigurado())
        return QtFuture::makeReadyFuture(0);
    const auto conta = platform::net::SmtpAccount::fromSettings();
    const platform::db::ConnectionParams params = m_principal->params();
    if (params.backend == platform::db::Backend::SQLite && params.file == QLatin1String(":memory:")) {
        int enviados = 0;
        try {
            enviados = hosted::EnviaLoginsAcesso(*m_principal, conta);
        } catch (const std::exception&) {
        }
        return QtFuture::makeReadyFuture(enviados);
    }
    m_envioLogins.waitForFinished();
    m_envioLogins = QtConcurrent::run([params, conta] {
        try {
            Database db(params);
            return hosted::EnviaLoginsAcesso(db, conta);
        } catch (const std::exception&) {
            return 0; // the rows wait for the next run
        }
    });
    return m_envioLogins;
}

void Tdm::IniciaServicoEmails()
{
    const platform::db::ConnectionParams params = m_principal->params();
    if (m_servicoEmails || !hosted::ExecutorEmails::DeveRodarNoPrograma(params))
        return;
    m_servicoEmails = std::make_unique<hosted::ExecutorEmails>(params, platform::net::SmtpAccount::fromSettings(), 60);
    m_servicoEmails->inicia();
}
