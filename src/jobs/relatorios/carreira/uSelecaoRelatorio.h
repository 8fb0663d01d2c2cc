#pragma once
// What the choosers of the career-plan reports share: a handler whose failure is shown in an
// "Aviso" box (a silent stop stays silent), and the tick lists' "select all / none" and
// ticked keys.
#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QVariantList>

template <class F>
void ExecutaComAviso(QWidget* Janela, F Acao)
{
    try {
        Acao();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, Janela);
    }
}

// Ticks or unticks every row shown and goes back to the row that was current.
inline void MarcaTodosDaGrade(platform::ui::Grid* Grade, bool Marcado)
{
    platform::db::DataSet* ds = Grade->dataSet();
    if (!ds || !ds->isOpen())
        return;
    const int atual = ds->recNo();
    Grade->tickAll(Marcado);
    if (atual > 0)
        ds->moveTo(atual);
}

// The values of Campo of the ticked rows shown, in their order.
inline QVariantList MarcadosDaGrade(const platform::db::DataSet& Dados, const QString& Campo)
{
    QVariantList valores;
    if (!Dados.isOpen())
        return valores;
    const int marca = Dados.fieldIndex(platform::ui::DataSetModel::tickField());
    const int campo = Dados.fieldIndex(Campo);
    for (int r = 0; r < Dados.recordCount(); ++r)
        if (Dados.value(r, marca).toBool())
            valores << Dados.value(r, campo);
    return valores;
}
