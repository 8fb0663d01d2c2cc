#pragma once
// Main data module: the two database connections, the session of the logged user, the
// server clock, the keys of this connection's own inserts, the grid-layout store and the
// shared lookup datasets. One instance for the whole run, reached through `dm`.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>

#include <memory>

class QTableView;
namespace hosted {
class ExecutorEmails;
}

class Tdm;
extern Tdm* dm;

class Tdm : public QObject {
    Q_OBJECT
public:
    // Opens both connections from the installation settings and migrates the main database.
    explicit Tdm(QObject* parent = nullptr);
    // Uses connections made by the caller (tests, tools); migrates the main one.
    Tdm(std::unique_ptr<platform::db::Database> principal, std::unique_ptr<platform::db::Database> site,
        QObject* parent = nullptr);
    ~Tdm() override;

    // The main database (the hosted database of the original) and the recruitment site's.
    platform::db::Database& sqlConnMSSQL() { return *m_principal; }
    platform::db::Database& sqlConnMySQL() { return *m_site; }

    // --- session: empty until the login fills it; never changes afterwards ---
    int EmpresaID = 0;
    int UsuarioID = 0;
    int GrupoAcessoID = 0;
    QString Email;
    QString NomeFantasia;
    QString NomeColaborador;
    QDateTime DataHoraLogado;
    bool PodeAtualizarStatusConexao = false;
    // Nothing sets it; every test of it reads false.
    bool BancoDadosConectado = false;

    // --- shared datasets ------------------------------------------------
    platform::db::DataSet cdsEstado;
    platform::db::DataSet cdsCidade;   // follows the state under cdsEstado's cursor
    platform::db::DataSet cdsTitulo;   // job titles of the session company; empty until login
    platform::db::DataSet cdsControleAcesso;
    platform::db::DataSet cdsGrupoAcessoItemVerificacao;
    platform::db::DataSet sdsDadosPerfilColaborador;
    platform::db::DataSet sdsDadosPerfilIdeal;
    platform::db::DataSet sdsEmpresa;
    platform::db::DataSet sdsTemp;

    // The database server's clock.
    QDateTime DataHoraServidor();
    // The key generated for NomeTabela by this client's own last insert on the main connection.
    qint64 RetornaUltimoID(const QString& NomeTabela);
    // "ABRIR" restores and "SALVAR" stores the column layout of a grid (letter case ignored).
    void SalvaGridConfig(const QString& Comando, const QString& NomeForm, QTableView* Grid, int Tipo);
    // Where SalvaGridConfig keeps a layout.
    static QString ArquivoGridConfig(const QString& NomeForm, const QString& nomeGrade, int Tipo);
    // Closes the site connection; the next use reconnects.
    void ReiniciaConexaoMySQL();
    // Mails the first logins waiting in LoginAcessoLog (hosted::EnviaLoginsAcesso) on a
    // connection of its own, without holding the window; a login that cannot be sent
    // stays waiting. The future answers how many were sent.
    QFuture<int> EnviaLoginsAcesso();
    // Runs the mail jobs (hosted/ExecutorEmails.h) on a timer for the session when the
    // database is the embedded file and mail is configured; a shared server has its own
    // runner (`Kavelta --jobs`).
    void IniciaServicoEmails();

private:
    platform::GlobalInstance<Tdm> m_global{dm, this};

    void prepara();

    std::unique_ptr<platform::db::Database> m_principal;
    std::unique_ptr<platform::db::Database> m_site;
    QFuture<int> m_envioLogins;
    std::unique_ptr<hosted::ExecutorEmails> m_servicoEmails;
};

