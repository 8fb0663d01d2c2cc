// The offline copy engine, from the main database (SQLite or the PostgreSQL server) into a
// temporary SQLite file: filling, unchanged runs, changes, deletions with their dependants,
// team pairs, another company's file, a failure in the middle of a table, a missing table
// and empty numbers; and the files the copy refuses to take as its own.
#include "support/FalhaGravacao.h"
#include "support/TestDatabase.h"

#include "core/offline/CopiaOffline.h"
#include "core/offline/udmOff.h"
#include "platform/Error.h"
#include "platform/ui/Mensagem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <unistd.h>

using platform::db::Database;
using namespace offline;

namespace {

class CopiaOfflineTest : public kvtest::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        platform::db::ConnectionParams p;
        p.file = m_dir.filePath(QStringLiteral("offline.db"));
        m_off = std::make_unique<Database>(p);
        CriaEsquemaOffline(*m_off);
        A = empresa(QStringLiteral("Alfa"));
        B = empresa(QStringLiteral("Beta"));
    }
    void TearDown() override
    {
        m_off.reset();
        DatabaseTest::TearDown();
    }

    int empresa(const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                          {{"NomeFantasia", nome}, {"RazaoSocial", nome + QStringLiteral(" Ltda")},
                                           {"TipoPesquisaSalario", "N"}}));
    }
    int insere(const char* tabela, const char* chave, const platform::db::Params& valores)
    {
        return int(db().insertReturningId(QLatin1String(tabela), QLatin1String(chave), valores));
    }
    int pessoa(int empresa, const QString& nome)
    {
        return insere("Colaborador", "ColaboradorID",
                      {{"EmpresaID", empresa}, {"Nome", nome}, {"Apelido", nome.left(3)}, {"Rejeitado", 0},
                       {"DataNascimento", QDate(1990, 5, 17)}});
    }
    // A person with a period, an analysis, a team and a user.
    struct Completa { int pessoa, periodo, apr, equipe, usuario, grupo; };
    Completa completa(int empresa, const QString& nome)
    {
        Completa c{};
        c.pessoa = pessoa(empresa, nome);
        c.periodo = insere("ColaboradorAdmissaoRescisao", "ColaboradorAdmissaoRescisaoID",
                           {{"EmpresaID", empresa}, {"ColaboradorID", c.pessoa}, {"DataAdmissao", QDate(2020, 1, 2)},
                            {"Tipo", "M"}, {"DataInicioFerias", QDate(2020, 1, 2)}, {"Ativo", 1}});
        c.apr = insere("HistoricoAPR", "HistoricoAPRID",
                       {{"EmpresaID", empresa}, {"ColaboradorID", c.pessoa}, {"A", "+"}, {"C", "-"}, {"E", "+"},
                        {"R", "-"}, {"IF_A", 12.5}, {"ED", 3},
                        {"RealizadoEm", QStringLiteral("2025-03-04 10:11:12.345")}});
        c.equipe = insere("Equipe", "EquipeID", {{"EmpresaID", empresa}, {"Nome", "Equipe " + nome}});
        db().execute(QStringLiteral("INSERT INTO EquipeMembro (EquipeID, ColaboradorID) VALUES (:E, :C)"),
                     {{"E", c.equipe}, {"C", c.pessoa}});
        c.grupo = insere("GrupoAcesso", "GrupoAcessoID", {{"EmpresaID", empresa}, {"Grupo", "Todos"}});
        c.usuario = insere("Usuario", "UsuarioID",
                           {{"EmpresaID", empresa}, {"ColaboradorID", c.pessoa}, {"GrupoAcessoID", c.grupo},
                            {"Nome", nome}, {"Email", nome.toLower() + "@exemplo.com.br"}, {"Senha", "$argon2id$hash"},
                            {"Ativo", 1}});
        return c;
    }

    ResultadoCopia copia(const char* tabela, int empresa)
    {
        return CopiaTabela(db(), *m_off, empresa, *ProcuraTabelaOffline(QLatin1String(tabela)));
    }
    ResultadoCopia copiaTudo(int empresa)
    {
        ResultadoCopia total;
        for (const TabelaOffline& t : TabelasOffline()) {
            if (!t.copiada)
                continue;
            const ResultadoCopia r = CopiaTabela(db(), *m_off, empresa, t);
            total.inseridas += r.inseridas;
            total.atualizadas += r.atualizadas;
            total.excluidas += r.excluidas;
        }
        return total;
    }
    int contaOff(const QString& sql, const platform::db::Params& p = {}) { return m_off->scalar(sql, p).toInt(); }
    QVariant valorOff(const QString& sql, const platform::db::Params& p = {}) { return m_off->scalar(sql, p); }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_off;
    int A = 0, B = 0;
};

TEST_F(CopiaOfflineTest, EnchePrimeiroENadaGravaQuandoNadaMudou)
{
    const Completa a = completa(A, QStringLiteral("Ana"));
    completa(B, QStringLiteral("Bruno"));
    insere("Produto", "ProdutoID", {{"Nome", "Encontro"}, {"Ativo", 1}, {"Tipo", "E"}, {"TipoUso", "U"}});
    insere("Item", "ItemID", {{"Nome", "actProjeto"}, {"TipoSys", "P"}, {"CampoLogico", 1}});

    const ResultadoCopia primeira = copiaTudo(A);
    EXPECT_GT(primeira.inseridas, 0);
    EXPECT_EQ(primeira.atualizadas, 0);
    EXPECT_EQ(primeira.excluidas, 0);
    EXPECT_EQ(contaOff("SELECT count(*) FROM Estado"), db().scalar("SELECT count(*) FROM Estado").toInt());
    EXPECT_EQ(contaOff("SELECT count(*) FROM Cidade"), db().scalar("SELECT count(*) FROM Cidade").toInt());
    EXPECT_EQ(contaOff("SELECT count(*) FROM Produto"), 1);
    // Only the projects module's items.
    EXPECT_EQ(contaOff("SELECT count(*) FROM Item"), db().scalar("SELECT count(*) FROM Item WHERE TipoSys = 'P'").toInt());
    EXPECT_EQ(contaOff("SELECT count(*) FROM Item WHERE TipoSys <> 'P'"), 0);
    EXPECT_EQ(contaOff("SELECT count(*) FROM Colaborador"), 1);
    EXPECT_EQ(valorOff("SELECT Nome FROM Colaborador").toString(), QStringLiteral("Ana"));
    EXPECT_EQ(valorOff("SELECT DataNascimento FROM Colaborador").toString(), QStringLiteral("1990-05-17"));
    EXPECT_EQ(valorOff("SELECT RealizadoEm FROM HistoricoAPR").toString(), QStringLiteral("2025-03-04 10:11:12.345"));
    EXPECT_DOUBLE_EQ(valorOff("SELECT IF_A FROM HistoricoAPR").toDouble(), 12.5);
    EXPECT_EQ(valorOff("SELECT Senha FROM Usuario").toString(), QStringLiteral("$argon2id$hash"));
    EXPECT_EQ(valorOff("SELECT UsuarioID FROM Usuario").toInt(), a.usuario);
    EXPECT_EQ(contaOff("SELECT count(*) FROM EquipeMembro WHERE EquipeID = :E", {{"E", a.equipe}}), 1);
    EXPECT_EQ(contaOff("SELECT count(*) FROM Empresa"), 1);
    EXPECT_EQ(valorOff("SELECT NomeFantasia FROM Empresa").toString(), QStringLiteral("Alfa"));

    EXPECT_EQ(copiaTudo(A), ResultadoCopia{});
}

TEST_F(CopiaOfflineTest, ColunasAntesNaoComparadasSaoCopiadas)
{
    const Completa a = completa(A, QStringLiteral("Ana"));
    const int fator = insere("FatorPIF", "FatorPIFID", {{"Fator", "A"}, {"NomeFator", "Ação"}, {"Resumo", "curto"}});
    const int nexica = insere("EquipeNexica", "EquipeNexicaID", {{"TCReferencia", "T1"}, {"ER", "E>R"}});
    const int familia = insere("Familia", "FamiliaID",
                               {{"EmpresaID", A}, {"Familia", "Gestão"},
                                {"UltimaAtualizacao", QDateTime(QDate(2025, 1, 1), QTime(8, 0, 0))}});
    copiaTudo(A);

    struct Caso { const char* tabela; QString altera; QString le; QVariant esperado; };
    const QVector<Caso> casos = {
        {"FatorPIF", "UPDATE FatorPIF SET Resumo = 'longo' WHERE FatorPIFID = %1", "SELECT Resumo FROM FatorPIF WHERE FatorPIFID = %1", "longo"},
        {"EquipeNexica", "UPDATE EquipeNexica SET ER = 'R>E' WHERE EquipeNexicaID = %1", "SELECT ER FROM EquipeNexica WHERE EquipeNexicaID = %1", "R>E"},
        {"HistoricoAPR", "UPDATE HistoricoAPR SET ED = 9 WHERE HistoricoAPRID = %1", "SELECT ED FROM HistoricoAPR WHERE HistoricoAPRID = %1", 9},
        {"Familia", "UPDATE Familia SET UltimaAtualizacao = '2025-01-01 17:30:05' WHERE FamiliaID = %1",
         "SELECT UltimaAtualizacao FROM Familia WHERE FamiliaID = %1", "2025-01-01 17:30:05"},
        {"Usuario", "UPDATE Usuario SET Ativo = 0 WHERE UsuarioID = %1", "SELECT Ativo FROM Usuario WHERE UsuarioID = %1", 0},
    };
    const QVector<int> chaves = {fator, nexica, a.apr, familia, a.usuario};
    for (int i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].tabela);
        db().execute(casos[i].altera.arg(chaves[i]));
        EXPECT_EQ(copia(casos[i].tabela, A), (ResultadoCopia{0, 1, 0}));
        EXPECT_EQ(valorOff(casos[i].le.arg(chaves[i])).toString(), casos[i].esperado.toString());
        EXPECT_EQ(copia(casos[i].tabela, A), ResultadoCopia{});
    }
}

TEST_F(CopiaOfflineTest, PessoaExcluidaLevaSeusDependentes)
{
    const Completa a = completa(A, QStringLiteral("Ana"));
    const Completa fica = completa(A, QStringLiteral("Carla"));
    copiaTudo(A);
    for (const char* sql : {"DELETE FROM HistoricoAPR WHERE ColaboradorID = :P", "DELETE FROM EquipeMembro WHERE ColaboradorID = :P",
                            "DELETE FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :P",
                            "UPDATE Usuario SET ColaboradorID = NULL WHERE ColaboradorID = :P",
                            "DELETE FROM Colaborador WHERE ColaboradorID = :P"})
        db().execute(QLatin1String(sql), {{"P", a.pessoa}});

    EXPECT_EQ(copia("Colaborador", A).excluidas, 1);
    for (const char* t : {"HistoricoAPR", "ColaboradorAdmissaoRescisao", "EquipeMembro", "Colaborador"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(contaOff(QStringLiteral("SELECT count(*) FROM %1 WHERE ColaboradorID = :P").arg(QLatin1String(t)), {{"P", a.pessoa}}), 0);
        EXPECT_EQ(contaOff(QStringLiteral("SELECT count(*) FROM %1 WHERE ColaboradorID = :P").arg(QLatin1String(t)), {{"P", fica.pessoa}}), 1);
    }
    EXPECT_TRUE(valorOff("SELECT ColaboradorID FROM Usuario WHERE UsuarioID = :U", {{"U", a.usuario}}).isNull());
    EXPECT_EQ(valorOff("SELECT ColaboradorID FROM Usuario WHERE UsuarioID = :U", {{"U", fica.usuario}}).toInt(), fica.pessoa);
}

TEST_F(CopiaOfflineTest, EstadoExcluidoLevaSuasCidades)
{
    const int estado = insere("Estado", "EstadoID", {{"Estado", "Estado Novo"}, {"Sigla", "EN"}});
    const int cidade = insere("Cidade", "CidadeID", {{"EstadoID", estado}, {"Cidade", "Vila Nova"}});
    copia("Estado", A);
    copia("Cidade", A);
    m_off->execute(QStringLiteral("INSERT INTO prjCliente (prjClienteID, EstadoID, CidadeID) VALUES (1, :E, :C)"),
                   {{"E", estado}, {"C", cidade}});
    const int cidadesAntes = contaOff("SELECT count(*) FROM Cidade");
    db().execute(QStringLiteral("DELETE FROM Cidade WHERE CidadeID = :C"), {{"C", cidade}});
    db().execute(QStringLiteral("DELETE FROM Estado WHERE EstadoID = :E"), {{"E", estado}});

    EXPECT_EQ(copia("Estado", A), (ResultadoCopia{0, 0, 1}));
    EXPECT_EQ(contaOff("SELECT count(*) FROM Cidade"), cidadesAntes - 1);
    EXPECT_TRUE(valorOff("SELECT EstadoID FROM prjCliente").isNull());
    EXPECT_TRUE(valorOff("SELECT CidadeID FROM prjCliente").isNull());
    EXPECT_EQ(copia("Cidade", A), ResultadoCopia{});
}

TEST_F(CopiaOfflineTest, ParesDeEquipe)
{
    const int ana = pessoa(A, QStringLiteral("Ana"));
    const int bia = pessoa(A, QStringLiteral("Bia"));
    const int equipe = insere("Equipe", "EquipeID", {{"EmpresaID", A}, {"Nome", "Vendas"}});
    const int outra = insere("Equipe", "EquipeID", {{"EmpresaID", B}, {"Nome", "Outra"}});
    const int bruno = pessoa(B, QStringLiteral("Bruno"));
    for (auto [e, c] : {std::pair{equipe, ana}, {equipe, bia}, {outra, bruno}})
        db().execute(QStringLiteral("INSERT INTO EquipeMembro (EquipeID, ColaboradorID) VALUES (:E, :C)"), {{"E", e}, {"C", c}});

    EXPECT_EQ(copia("EquipeMembro", A), (ResultadoCopia{2, 0, 0}));
    EXPECT_EQ(copia("EquipeMembro", A), ResultadoCopia{});
    db().execute(QStringLiteral("DELETE FROM EquipeMembro WHERE EquipeID = :E AND ColaboradorID = :C"), {{"E", equipe}, {"C", ana}});
    EXPECT_EQ(copia("EquipeMembro", A), (ResultadoCopia{0, 0, 1}));
    EXPECT_EQ(contaOff("SELECT count(*) FROM EquipeMembro WHERE EquipeID = :E AND ColaboradorID = :C", {{"E", equipe}, {"C", bia}}), 1);
    EXPECT_EQ(contaOff("SELECT count(*) FROM EquipeMembro"), 1);
}

TEST_F(CopiaOfflineTest, OutraEmpresaSobreOArquivoDeixaSoElaNele)
{
    completa(A, QStringLiteral("Ana"));
    const Completa b = completa(B, QStringLiteral("Bruno"));
    insere("Familia", "FamiliaID", {{"EmpresaID", A}, {"Familia", "Da Alfa"}});
    copiaTudo(A);
    copiaTudo(B);
    for (const char* t : {"Empresa", "Usuario", "Colaborador", "ColaboradorAdmissaoRescisao", "HistoricoAPR", "Equipe",
                          "GrupoAcesso", "Familia"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(contaOff(QStringLiteral("SELECT count(*) FROM %1 WHERE EmpresaID <> :B").arg(QLatin1String(t)), {{"B", B}}), 0);
    }
    EXPECT_EQ(valorOff("SELECT NomeFantasia FROM Empresa").toString(), QStringLiteral("Beta"));
    EXPECT_EQ(valorOff("SELECT UsuarioID FROM Usuario").toInt(), b.usuario);
    EXPECT_EQ(contaOff("SELECT count(*) FROM EquipeMembro"), 1);
}

TEST_F(CopiaOfflineTest, FalhaNoMeioDaTabelaADeixaComoEstavaENovaExecucaoCompleta)
{
    pessoa(A, QStringLiteral("Ana"));
    pessoa(A, QStringLiteral("Falha"));
    pessoa(A, QStringLiteral("Zeca"));
    kvtest::FalhaAoGravar(*m_off, QStringLiteral("Colaborador"), QStringLiteral("INSERT"), QStringLiteral("NEW.Nome = 'Falha'"));
    copia("Estado", A);
    EXPECT_THROW(copia("Colaborador", A), platform::db::DbError);
    EXPECT_EQ(contaOff("SELECT count(*) FROM Colaborador"), 0);
    EXPECT_GT(contaOff("SELECT count(*) FROM Estado"), 0);

    kvtest::RemoveFalhaAoGravar(*m_off, QStringLiteral("Colaborador"));
    EXPECT_EQ(copia("Colaborador", A).inseridas, 3);
}

TEST_F(CopiaOfflineTest, TabelaAusenteAvisaEParaEmSilencio)
{
    platform::ui::MensagemScript mensagens;
    m_off->execute(QStringLiteral("DROP TABLE Produto"));
    EXPECT_THROW(copia("Produto", A), platform::Abort);
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Impossível atualizar tabelas, poís a tabela \"Produto\" não foi encontrada."));
}

TEST_F(CopiaOfflineTest, NumerosVaziosViramNulo)
{
    const int u = insere("Usuario", "UsuarioID", {{"EmpresaID", A}, {"Nome", "Sem pessoa"}, {"Email", "sem@exemplo.com.br"}});
    const int h = insere("HistoricoAPR", "HistoricoAPRID", {{"EmpresaID", A}, {"A", "+"}});
    const int s = insere("EmpresaProdutoSaldo", "EmpresaProdutoSaldoID", {{"EmpresaID", A}, {"Saldo", 3}});
    EXPECT_EQ(copia("Usuario", A).inseridas, 1);
    EXPECT_EQ(copia("HistoricoAPR", A).inseridas, 1);
    EXPECT_EQ(copia("EmpresaProdutoSaldo", A).inseridas, 1);
    EXPECT_TRUE(valorOff("SELECT ColaboradorID FROM Usuario WHERE UsuarioID = :K", {{"K", u}}).isNull());
    EXPECT_EQ(valorOff("SELECT Senha FROM Usuario WHERE UsuarioID = :K", {{"K", u}}).toString(), QString());
    for (const char* c : {"AnalistaNexicoID", "ColaboradorID", "IF_A", "ECP", "RealizadoEm"}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(valorOff(QStringLiteral("SELECT %1 FROM HistoricoAPR WHERE HistoricoAPRID = :K").arg(QLatin1String(c)), {{"K", h}}).isNull());
    }
    EXPECT_EQ(valorOff("SELECT Desconto FROM EmpresaProdutoSaldo WHERE EmpresaProdutoSaldoID = :K", {{"K", s}}).toDouble(), 0.0);
    EXPECT_EQ(copia("HistoricoAPR", A), ResultadoCopia{});
    EXPECT_EQ(copia("Usuario", A), ResultadoCopia{});
}

TEST(EsquemaOffline, CriaTudoOuNadaEExclui)
{
    QTemporaryDir dir;
    platform::db::ConnectionParams p;
    p.file = dir.filePath(QStringLiteral("off.db"));
    Database off(p);
    EXPECT_FALSE(TemTabelas(off));
    // A table in the way: the creation fails and leaves nothing of its own.
    off.execute(QStringLiteral("CREATE TABLE prjCliente (x INTEGER)"));
    EXPECT_ANY_THROW(CriaEsquemaOffline(off));
    EXPECT_EQ(off.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")).toInt(), 1);

    ExcluiTabelasOffline(off);
    EXPECT_FALSE(TemTabelas(off));
    QVector<EtapaEsquema> etapas;
    CriaEsquemaOffline(off, [&](EtapaEsquema e, int feitos, int) {
        if (feitos == 0)
            etapas << e;
    });
    EXPECT_EQ(etapas, (QVector<EtapaEsquema>{EtapaEsquema::Tabelas, EtapaEsquema::TabelasProjetos, EtapaEsquema::Relacionamentos}));
    EXPECT_EQ(off.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")).toInt(), 24);
    EXPECT_EQ(QFile::permissions(p.file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther), QFileDevice::Permissions());
    ExcluiTabelasOffline(off);
    EXPECT_FALSE(TemTabelas(off));
}

// The program's own database (open, as the program holds it) is never taken as the offline
// file, whatever path names it; other files pass only when empty, new, or the copy's own.
TEST(ArquivoOffline, RecusaOBancoDoProgramaEQualquerArquivoQueNaoSejaDaCopia)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    const QString principal = dir.filePath(QStringLiteral("kavelta.db"));
    platform::db::ConnectionParams p;
    p.file = principal;
    Database programa(p);
    programa.execute(QStringLiteral("CREATE TABLE Colaborador (ColaboradorID INTEGER PRIMARY KEY, Nome TEXT)"));
    programa.execute(QStringLiteral("INSERT INTO Colaborador (Nome) VALUES ('Ana')"));
    const auto marca = [&] {
        QByteArray tudo;
        for (const char* sufixo : {"", "-wal", "-shm"}) {
            QFile f(principal + QLatin1String(sufixo));
            if (f.open(QIODevice::ReadOnly))
                tudo += QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        }
        return tudo;
    };
    const QByteArray antes = marca();

    const auto arquivo = [&](const char* nome) { return dir.filePath(QLatin1String(nome)); };
    const auto grava = [&](const char* nome, const QByteArray& bytes) {
        QFile f(arquivo(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const auto sqlite = [&](const char* nome, const QStringList& comandos) {
        platform::db::ConnectionParams q;
        q.file = arquivo(nome);
        Database banco(q);
        for (const QString& c : comandos)
            banco.execute(c);
    };
    ASSERT_TRUE(QFile::link(principal, arquivo("atalho.db")));
    ASSERT_TRUE(QFile::link(arquivo("atalho.db"), arquivo("atalho-do-atalho.db")));
    ASSERT_EQ(::link(QFile::encodeName(principal).constData(), QFile::encodeName(arquivo("outro-nome.db")).constData()), 0);
    ASSERT_TRUE(QFile::link(arquivo("ainda-nao-existe.db"), arquivo("quebrado.db")));
    grava("lixo.db", QByteArray(4096, 'x'));
    grava("vazio.db", {});
    sqlite("alheio.db", {QStringLiteral("CREATE TABLE Pedido (x INTEGER)")});
    sqlite("copia-com-visao.db", {QStringLiteral("CREATE TABLE Estado (EstadoID INTEGER)"),
                                  QStringLiteral("CREATE VIEW V AS SELECT * FROM Estado")});
    {
        platform::db::ConnectionParams q;
        q.file = arquivo("copia.db");
        Database copia(q);
        offline::CriaEsquemaOffline(copia);
        copia.execute(QStringLiteral("DROP TABLE Produto"));
    }

    const QString doPrograma = QStringLiteral("é o banco de dados do próprio programa");
    const QString naoOffline = QStringLiteral("não é um banco de dados offline");
    const struct {
        QString caminho;
        QString recusa; // empty: taken
    } casos[] = {
        {principal, doPrograma},
        {arquivo("atalho.db"), doPrograma},
        {arquivo("atalho-do-atalho.db"), doPrograma},
        {dir.filePath(QStringLiteral("sub/../kavelta.db")), doPrograma},
        {arquivo("outro-nome.db"), doPrograma},
        {principal + QStringLiteral("-wal"), doPrograma},
        {principal + QStringLiteral("-shm"), doPrograma},
        {principal + QStringLiteral("-journal"), doPrograma},
        {arquivo("quebrado.db"), naoOffline},
        {arquivo("lixo.db"), naoOffline},
        {arquivo("alheio.db"), naoOffline},
        {arquivo("copia-com-visao.db"), naoOffline},
        {dir.filePath(QStringLiteral("sub")), naoOffline},
        {arquivo("vazio.db"), {}},
        {arquivo("novo.db"), {}},
        {arquivo("copia.db"), {}},
    };
    // The refusal's text, or empty when the file is taken.
    const auto recusa = [](const QString& caminho, const QStringList& protegidos) {
        try {
            VerificaArquivoOffline(caminho, protegidos);
            return QString();
        } catch (const platform::Error& e) {
            return e.message();
        }
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        const QString texto = recusa(c.caminho, {principal});
        if (c.recusa.isEmpty())
            EXPECT_EQ(texto, QString());
        else
            EXPECT_TRUE(texto.contains(c.recusa)) << texto.toStdString();
    }
    // Every file of the program is protected (the site's too); a server, or memory, gives none.
    EXPECT_TRUE(recusa(arquivo("vazio.db"), {QString(), principal + QStringLiteral("x"), arquivo("vazio.db")}).contains(doPrograma));
    EXPECT_EQ(recusa(arquivo("novo.db"), {QString(), QStringLiteral(":memory:")}), QString());

    EXPECT_EQ(marca(), antes) << "the main database was touched";
    EXPECT_FALSE(QFile::exists(arquivo("ainda-nao-existe.db")));
    EXPECT_EQ(programa.scalar(QStringLiteral("SELECT Nome FROM Colaborador")).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(programa.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

TEST(ArquivoOffline, NomesComCaracteresDeControleSaoRecusados)
{
    QTemporaryDir dir;
    TdmOff off;
    for (const QString& nome : {QStringLiteral("copia\x1b.db"), QStringLiteral("copia\n.db"), QString(QStringLiteral("copia")) + QChar(0) + QStringLiteral(".db"),
                                QStringLiteral("copia\x7f.db")}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_THROW(off.Conecta(dir.path(), nome), platform::Error);
        EXPECT_FALSE(off.Conectado());
    }
    EXPECT_THROW(off.Conecta(dir.path() + QStringLiteral("\t"), QStringLiteral("copia.db")), platform::Error);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).isEmpty()) << "no file made";
    off.Conecta(dir.path(), QStringLiteral("copia.db"));
    EXPECT_TRUE(off.Conectado());
}

} // namespace
