#include "hosted/Pc_CadastroEmpresa.h"

using platform::db::Database;
using platform::db::Params;

namespace hosted {

namespace {

QVariant textoOuNulo(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant chaveOuNula(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

void exige(bool condicao, const QString& mensagem)
{
    if (!condicao)
        throw platform::Error(mensagem);
}

} // namespace

QString MensagemCNPJJaCadastrado()
{
    return QStringLiteral("Impossível utilizar este CNPJ, pois verificamos que o CNPJ usado já possui uma "
                          "solicitação em nosso banco de dados\rou já tem acesso ao sistema.");
}

QString MensagemEmailJaCadastrado()
{
    return QStringLiteral("Impossível utilizar este E-mail, pois ele já é o login de um usuário do sistema."
                          "\r\rInforme outro E-mail ou entre no sistema com esse login.");
}

QString MensagemCNPJInvalido()
{
    return QStringLiteral("Necessário informar CNPJ válido.");
}

QString MensagemEmailInvalido()
{
    return QStringLiteral("Necessário informar um E-mail válido.");
}

int ContaCNPJCadastrado(Database& db, const QString& CNPJ)
{
    const QString cnpj = NormalizaCNPJ(CNPJ);
    const Params p{{QStringLiteral("CNPJ"), cnpj}};
    const int pedidos = db.scalar(QStringLiteral("select count(*) from EmpresaSolicitando where CNPJ = :CNPJ"), p).toInt();
    const int empresas = db.scalar(QStringLiteral("select count(*) from Empresa where CNPJ = :CNPJ "
                                                  "and TipoPesquisaSalario = :Tipo"),
                                   {{QStringLiteral("CNPJ"), cnpj}, {QStringLiteral("Tipo"), QStringLiteral("N")}})
                             .toInt();
    return pedidos + empresas;
}

bool EmailPossuiUsuario(Database& db, const QString& Email)
{
    return db.scalar(QStringLiteral("select count(*) from Usuario where LOWER(Email) = :Email"),
                     {{QStringLiteral("Email"), NormalizaEmail(Email)}})
               .toInt()
        > 0;
}

namespace {

CadastroEmpresaResultado registra(Database& db, const SolicitacaoEmpresa& s, const QString& email, const QString& cnpj,
                                  const QString& SenhaCriptografada, const QString& SenhaInicial,
                                  const QString& TipoSistema, const QDateTime& DataSolicitacao)
{
    CadastroEmpresaResultado r;
    platform::db::Transaction t(db);
    // Checked again inside the transaction: the form's checks may be a moment old.
    if (ContaCNPJCadastrado(db, cnpj) > 0)
        throw platform::Error(MensagemCNPJJaCadastrado());
    if (EmailPossuiUsuario(db, email))
        throw platform::Error(MensagemEmailJaCadastrado());

    const QVariant telefone = textoOuNulo(s.Telefone);
    const QVariant telefone2 = textoOuNulo(s.Telefone2);
    r.EmpresaSolicitandoID = db.insertReturningId(
        QStringLiteral("EmpresaSolicitando"), QStringLiteral("EmpresaSolicitandoID"),
        {
            {QStringLiteral("CNPJ"), cnpj},
            {QStringLiteral("RazaoSocial"), textoOuNulo(s.RazaoSocial)},
            {QStringLiteral("NomeFantasia"), s.NomeFantasia.trimmed()},
            {QStringLiteral("Email"), email},
            {QStringLiteral("NomeContato"), textoOuNulo(s.NomeContato)},
            {QStringLiteral("Telefone"), telefone},
            {QStringLiteral("Telefone2"), telefone2},
            {QStringLiteral("CidadeID"), chaveOuNula(s.CidadeID)},
            {QStringLiteral("EstadoID"), chaveOuNula(s.EstadoID)},
            {QStringLiteral("Obs"), textoOuNulo(s.Obs)},
            {QStringLiteral("Tipo"), QStringLiteral("P")},
            {QStringLiteral("EmailEnviado"), 0},
            {QStringLiteral("Analisado"), 0},
            {QStringLiteral("DataSolicitacao"), Database::bindable(DataSolicitacao)},
        });

    // "N": the company takes part in the salary survey as a customer, which also keeps
    // its CNPJ from being registered a second time.
    r.EmpresaID = db.insertReturningId(
        QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
        {
            {QStringLiteral("RazaoSocial"), textoOuNulo(s.RazaoSocial)},
            {QStringLiteral("NomeFantasia"), s.NomeFantasia.trimmed()},
            {QStringLiteral("CNPJ"), cnpj},
            {QStringLiteral("Telefone"), telefone.isNull() ? telefone2 : telefone},
            {QStringLiteral("Email"), email},
            {QStringLiteral("Contato"), textoOuNulo(s.NomeContato)},
            {QStringLiteral("CidadeID"), chaveOuNula(s.CidadeID)},
            {QStringLiteral("EstadoID"), chaveOuNula(s.EstadoID)},
            {QStringLiteral("CriadoEm"), Database::bindable(DataSolicitacao.date())},
            {QStringLiteral("TipoPesquisaSalario"), QStringLiteral("N")},
            {QStringLiteral("Mercado"), s.MercadoLetra},
            {QStringLiteral("MercadoTipo"), s.TipoLetra},
            {QStringLiteral("AfiliadoUmbra"), s.AfiliadoUmbra ? 1 : 0},
            {QStringLiteral("PrimeiroAcesso"), 1},
        });

    r.GrupoAcessoID = db.insertReturningId(
        QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
        {
            {QStringLiteral("EmpresaID"), r.EmpresaID},
            {QStringLiteral("Grupo"), QStringLiteral("Administrador")},
            {QStringLiteral("Descricao"), QStringLiteral("Acesso completo, criado no cadastro da empresa.")},
        });
    // Forms at "Exclusão" (4), on-off items "Com Acesso" (1).
    db.execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                              "select :GrupoAcessoID, ItemID, case when CampoLogico = 1 then 1 else 4 end from Item"),
               {{QStringLiteral("GrupoAcessoID"), r.GrupoAcessoID}});

    r.UsuarioID = db.insertReturningId(
        QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
        {
            {QStringLiteral("EmpresaID"), r.EmpresaID},
            {QStringLiteral("GrupoAcessoID"), r.GrupoAcessoID},
            {QStringLiteral("Nome"), textoOuNulo(s.NomeContato)},
            {QStringLiteral("Email"), email},
            {QStringLiteral("Senha"), SenhaCriptografada},
            {QStringLiteral("CriadoEm"), Database::bindable(DataSolicitacao.date())},
            {QStringLiteral("Ativo"), 1},
            {QStringLiteral("Diretor"), 1},
        });

    r.LoginAcessoLogID = db.insertReturningId(
        QStringLiteral("LoginAcessoLog"), QStringLiteral("LoginAcessoLogID"),
        {
            {QStringLiteral("EmpresaID"), r.EmpresaID},
            {QStringLiteral("Login"), email},
            {QStringLiteral("Senha"), textoOuNulo(SenhaInicial)},
            {QStringLiteral("Enviado"), 0},
            {QStringLiteral("TipoSistema"), TipoSistema},
        });

    t.commit();
    return r;
}

} // namespace

CadastroEmpresaResultado Pc_CadastroEmpresa(Database& db, const SolicitacaoEmpresa& s, const QString& SenhaCriptografada,
                                            const QString& SenhaInicial, const QString& TipoSistema,
                                            const QDateTime& DataSolicitacao)
{
    const QString email = NormalizaEmail(s.Email);
    const QString cnpj = NormalizaCNPJ(s.CNPJ);
    exige(!s.NomeFantasia.trimmed().isEmpty(), QStringLiteral("Necessário informar Nome Fantasia."));
    exige(!s.CNPJ.trimmed().isEmpty(), QStringLiteral("Necessário informar CNPJ."));
    exige(CNPJValido(cnpj), MensagemCNPJInvalido());
    exige(!email.isEmpty(), QStringLiteral("Necessário informar um E-mail."));
    exige(EmailValido(email), MensagemEmailInvalido());
    exige(!SenhaCriptografada.isEmpty(), QStringLiteral("Impossível cadastrar a empresa sem a senha do primeiro acesso."));
    exige(s.Mercado == 28 || s.Mercado == 29, QStringLiteral("Mercado de atuação desconhecido."));

    try {
        return registra(db, s, email, cnpj, SenhaCriptografada, SenhaInicial, TipoSistema, DataSolicitacao);
    } catch (const platform::db::DbError& e) {
        // Another registration of the same CNPJ or login committed between the checks and
        // the writes: the unique keys refuse this one, with the same messages.
        if (e.kind() == platform::db::DbError::Kind::Unique) {
            if (e.names(QStringLiteral("UX_EmpresaSolicitando_CNPJ")) || e.names(QStringLiteral("EmpresaSolicitando.CNPJ")))
                throw platform::Error(MensagemCNPJJaCadastrado(), e.detail());
            if (e.names(QStringLiteral("UX_Usuario_Email")))
                throw platform::Error(MensagemEmailJaCadastrado(), e.detail());
        }
        throw;
    }
}

void MarcaLoginAcessoEnviado(Database& db, qint64 LoginAcessoLogID)
{
    db.execute(QStringLiteral("update LoginAcessoLog set Enviado = 1, Senha = NULL where LoginAcessoLogID = :ID"),
               {{QStringLiteral("ID"), LoginAcessoLogID}});
}

void EsqueceSenhaInicial(Database& db, qint64 LoginAcessoLogID)
{
    db.execute(QStringLiteral("update LoginAcessoLog set Senha = NULL where LoginAcessoLogID = :ID and Senha is not null"),
               {{QStringLiteral("ID"), LoginAcessoLogID}});
}

void EsqueceSenhaInicial(Database& db, qint64 EmpresaID, const QString& Login)
{
    db.execute(QStringLiteral("update LoginAcessoLog set Senha = NULL "
                              "where EmpresaID = :EmpresaID and LOWER(Login) = :Login and Senha is not null"),
               {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Login"), NormalizaEmail(Login)}});
}

} // namespace hosted
