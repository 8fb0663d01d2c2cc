// The company forms' data without a window: the branch's save checks in their order, the
// branch count text, and the statements kept to the head office and its branches.
#include "support/Colaboradores.h"

#include "core/empresa/uFiliais.h"
#include "platform/db/DataSet.h"

namespace {

// Feeds literal values straight to the branch checks and the count text, then runs each company
// statement against the database and compares the ids it returns. The first two tests use no
// fixture. The last one works through two helpers: conta inserts bare accounts, and empresas binds
// the session company to a statement and collects one column of its rows.
TEST(DadosEmpresa, ConfereFilialNaOrdem)
{
    // The refused 11.222.333/0001-82 differs from this number only in its last check digit, so
    // that row fails on the digits and not on length or punctuation.
    const QString valido = QStringLiteral("11.222.333/0001-81");
    const struct {
        const char* razao;
        const char* fantasia;
        QString cnpj;
        const char* motivo; // empty: accepted
        const char* campo;
    } casos[] = {
        {" ", "", QString(), "Necessário preencher uma Razão Social.", "RazaoSocial"},
        {"Kavelta Sul Ltda", " ", QString(), "Necessário preencher um Nome Fantasia.", "NomeFantasia"},
        {"Kavelta Sul Ltda", "Kavelta Sul", QStringLiteral("__.___.___/____-__"), "Necessário preencher um CNPJ.", "CNPJ"},
        {"Kavelta Sul Ltda", "Kavelta Sul", QStringLiteral("11.222.333/0001-82"), "Necessário preencher um CNPJ válido.", "CNPJ"},
        {"Kavelta Sul Ltda", "Kavelta Sul", valido, "", ""},
        {"Kavelta Sul Ltda", "Kavelta Sul", QStringLiteral("11222333000181"), "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        const auto r = ConfereFilial(QString::fromUtf8(c.razao), QString::fromUtf8(c.fantasia), c.cnpj);
        // An accepted row has no refusal to read, so it must leave the loop before r is
        // dereferenced.
        if (!*c.motivo) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->Motivo, QString::fromUtf8(c.motivo));
        EXPECT_EQ(r->Campo, QString::fromUtf8(c.campo));
    }
}

TEST(DadosEmpresa, TextoTotalFiliais)
{
    EXPECT_EQ(TextoTotalFiliais(0), QStringLiteral("Nenhuma filial cadastrada"));
    EXPECT_EQ(TextoTotalFiliais(1), QStringLiteral("Total de 1 Filial"));
    // The two trailing spaces belong to the plural text; the texts for zero and one have none.
    EXPECT_EQ(TextoTotalFiliais(2), QStringLiteral("Total de 2 Filiais  "));
    EXPECT_EQ(TextoTotalFiliais(12), QStringLiteral("Total de 12 Filiais  "));
}

class DadosEmpresaBanco : public kvtest::ColaboradoresTest {
protected:
    void conta(int e)
    {
        db().execute(QStringLiteral("insert into EmpresaBanco (EmpresaID, Agencia) values (:e, '0001')"), {{"e", e}});
    }
    QList<int> empresas(const QString& sql, const QString& coluna = QStringLiteral("EmpresaID"))
    {
        platform::db::DataSet ds(db());
        ds.setCommandText(sql);
        // The statements passed in all take the company under this one parameter name, so one
        // helper serves them.
        ds.setParam(QStringLiteral("EmpresaID"), empresa);
        ds.open();
        QList<int> r;
        for (int i = 0; i < ds.recordCount(); ++i)
            r << ds.value(i, ds.fieldIndex(coluna)).toInt();
        return r;
    }
};

TEST_F(DadosEmpresaBanco, ContasEEmpresasDaMatrizESuasFiliais)
{
    conta(empresa);
    conta(empresa);
    conta(filial);
    conta(gemea);
    conta(filialGemea);
    EXPECT_EQ(ContaContasBancarias(db(), empresa), 2) << "the branch's accounts are its own";
    EXPECT_EQ(ContaContasBancarias(db(), filial), 1);

    EXPECT_EQ(empresas(SqlContasBancarias()), (QList<int>{empresa, empresa}));
    QList<int> comFiliais = empresas(SqlContasBancariasComFiliais());
    // The order of this statement is not part of the check. Sorting gives a fixed list, with the
    // head office's lower id first.
    std::sort(comFiliais.begin(), comFiliais.end());
    EXPECT_EQ(comFiliais, (QList<int>{empresa, empresa, filial}));
    EXPECT_EQ(empresas(SqlFiliais()), QList<int>{filial});
    EXPECT_EQ(empresas(SqlEmpresa()), QList<int>{empresa});
    EXPECT_EQ(empresas(SqlMissaoVisaoValores()), QList<int>{empresa});
    // The head office first, marked, then its branches.
    EXPECT_EQ(empresas(SqlMatrizEFiliais()), (QList<int>{empresa, filial}));
    // Reads the mark instead of the id: 1 on the head office's row, 0 on the branch's.
    EXPECT_EQ(empresas(SqlMatrizEFiliais(), QStringLiteral("Matriz")), (QList<int>{1, 0}));
}

} // namespace
