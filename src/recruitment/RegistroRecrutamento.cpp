#include "recruitment/RegistroRecrutamento.h"

#include "core/uRegistro.h"
#include "recruitment/ufraCriterios.h"
#include "recruitment/ufrmSelectBaseExperiencia.h"

void RegistraRecrutamento()
{
    // No command of this subsystem opens a form yet. Forms of other subsystems place or
    // open these (core/uRegistro.h): the career plan's experience selection and the
    // employee record's tiles of evaluation criteria.
    RegistraDialogo(QStringLiteral("TfrmSelectBaseExperiencia"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        return new TfrmSelectBaseExperiencia(dono, a.value(QStringLiteral("CriterioAvaliacaoID")).toLongLong(),
                                             a.value(QStringLiteral("PlanoID")).toLongLong());
    });
    RegistraQuadro(QStringLiteral("TfraCriterios"), [](QWidget* pai, const ArgumentosDialogo& a) -> QWidget* {
        auto* quadro = new TfraCriterios(pai, a.value(QStringLiteral("ColaboradorID")).toInt(), a.value(QStringLiteral("CriterioID")).toInt());
        quadro->vTipoForm = a.value(QStringLiteral("TipoForm")).toInt();
        return quadro;
    });
}
