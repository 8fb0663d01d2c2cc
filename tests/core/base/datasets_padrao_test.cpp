// A form's other datasets: PreparaDataSets names each (the access rights find them by name)
// and puts each on the session's main connection, where it reads the session company's rows.
#include "support/FormulariosBase.h"

#include "core/Utils.h"
#include "core/base/uDataSetPadrao.h"

#include <gtest/gtest.h>

using platform::db::DataSet;

namespace {

class DataSetsPadraoTest : public kvtest::FormulariosBaseTest {};

} // namespace

TEST_F(DataSetsPadraoTest, PreparaDataSetsNomeiaEPoeCadaUmNaConexaoPrincipal)
{
    DataSet itens, outros;
    PreparaDataSets({{&itens, "cdsItens"}, {&outros, "cdsOutros"}});
    EXPECT_EQ(itens.objectName(), QStringLiteral("cdsItens"));
    EXPECT_EQ(outros.objectName(), QStringLiteral("cdsOutros"));
    for (DataSet* ds : {&itens, &outros}) {
        EXPECT_EQ(ds->database(), &dm->sqlConnMSSQL());
        ds->setCommandText(QStringLiteral("select Nome from TesteItem where EmpresaID = :EmpresaID order by Nome"));
        AbreDataSetEmpresa(*ds);
        EXPECT_EQ(ds->recordCount(), 3);
    }
}
