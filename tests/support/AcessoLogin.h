#pragma once
// Fixture of the login, access-rights and self-registration tests: a main data module
// over a fresh database, two companies with their users, no login ini and no
// fresh-installation marker, and helpers to find and read widgets.
#include "support/Interacao.h"
#include "support/TestDatabase.h"

#include "core/Utils.h"
#include "core/uSistema.h"
#include "core/udm.h"
#include "platform/sys/LoginIni.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <memory>

namespace kvtest {

// Passwords are hashed at libsodium's least cost in every test program that includes this
// fixture, for all its cases (set as the program starts): its tests hash and check passwords
// by the dozen, and the program's interactive cost takes a third of a CPU-second each. The
// program's own cost is checked in tests/core/utils_test.cpp.
inline const bool custoMinimoDeSenha = (DefineCustoHashSenha(CustoHashSenha::MinimoDosTestes), true);

class AcessoLoginTest : public DatabaseTest {
protected:
    // A file, so that the module's connection and the test's see the same rows.
    TestDatabaseOptions options() const override { return {.migrate = true, .sqliteFile = true}; }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        limpaArquivos();
        platform::db::ConnectionParams site;
        site.file = QStringLiteral(":memory:");
        m_dm = std::make_unique<Tdm>(testDb().connectAgain(), std::make_unique<platform::db::Database>(site));
    }

    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_dm.reset();
        limpaArquivos();
        DatabaseTest::TearDown();
    }

    static void limpaArquivos()
    {
        QFile::remove(platform::sys::LoginIni::filePath());
        QFile::remove(ArquivoInstalacaoRecente());
    }

    int criaEmpresa(const QString& nomeFantasia, const QString& cnpj = {}, const QString& tipoPesquisa = QStringLiteral("N"))
    {
        return int(db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                          {{"NomeFantasia", nomeFantasia},
                                           {"CNPJ", cnpj.isEmpty() ? QVariant() : QVariant(cnpj)},
                                           {"TipoPesquisaSalario", tipoPesquisa}}));
    }

    int criaGrupo(int empresa, const QString& nome = QStringLiteral("Todos"))
    {
        return int(db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                          {{"EmpresaID", empresa}, {"Grupo", nome}}));
    }

    int criaUsuario(int empresa, int grupo, const QString& email, const QString& senha, bool ativo = true,
                    const QString& nome = QStringLiteral("Ana Souza"))
    {
        return int(db().insertReturningId(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
                                          {{"EmpresaID", empresa},
                                           {"GrupoAcessoID", grupo},
                                           {"Nome", nome},
                                           {"Email", email},
                                           {"Senha", CriptografaSenha(senha)},
                                           {"Ativo", ativo ? 1 : 0}}));
    }

    int conta(const QString& tabela)
    {
        // Table names come from the tests themselves.
        return db().scalar(QStringLiteral("select count(*) from ") + tabela).toInt();
    }

    template <typename T>
    static T* acha(QWidget* w, const char* nome)
    {
        T* filho = w->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(filho, nullptr) << nome;
        return filho;
    }

    std::unique_ptr<Tdm> m_dm;
};

} // namespace kvtest

namespace kvtest {

// A group of the company at level 0 on one form, for the tests that a route to the form
// passes its access gate. Most dialogs have no item of their own in the catalogue (and
// open for every group); one is added then, as the catalogue's rows are, under the form's
// object name. The caller makes the group the session's (dm->GrupoAcessoID).
//
//   dm->GrupoAcessoID = kvtest::GrupoSemAcessoAo(db(), empresa, QStringLiteral("frmFeriasGozar"));
inline int GrupoSemAcessoAo(platform::db::Database& db, int EmpresaID, const QString& FormularioPai)
{
    QVariant item = db.scalar(QStringLiteral("select min(ItemID) from Item where FormularioPai = :f"), {{"f", FormularioPai}});
    if (item.isNull())
        item = db.insertReturningId(QStringLiteral("Item"), QStringLiteral("ItemID"),
                                    {{"Nome", FormularioPai},
                                     {"Recurso", QStringLiteral("Teste")},
                                     {"FormularioPai", FormularioPai},
                                     {"CampoLogico", 0},
                                     {"Tipo", QStringLiteral("Form")},
                                     {"TipoSys", QStringLiteral("T")}});
    const qint64 grupo = db.insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                              {{"EmpresaID", EmpresaID}, {"Grupo", QStringLiteral("Sem acesso")}});
    db.execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, 0)"),
               {{"g", grupo}, {"i", item}});
    return int(grupo);
}

} // namespace kvtest
