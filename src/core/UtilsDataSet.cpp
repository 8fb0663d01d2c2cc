// Dataset routines of Utils: open by company, save, apply and filter.
#include "core/Utils.h"

#include "core/udm.h"

#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Mensagem.h"

#include <QLineEdit>

using platform::db::DataSet;
using platform::db::Record;

namespace {

// Master and detail keys are compared as numbers when both read as numbers
// (5 and 5.0 are the same key), as texts otherwise.
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    // A null never matches, not even another null, so detail rows without a key stay hidden.
    if (a.isNull() || b.isNull())
        return false;
    bool okA = false;
    bool okB = false;
    const double na = a.toDouble(&okA);
    const double nb = b.toDouble(&okB);
    // Number 5 and text "5.0" both convert to 5 and match here; "A1" does not convert, so that
    // pair falls through to the text comparison.
    if (okA && okB)
        return na == nb;
    return a.toString() == b.toString();
}

} // namespace

void AbreDataSetEmpresa(DataSet& DataSet)
{
    if (!dm)
        throw platform::Error(QStringLiteral("O módulo de dados principal não foi criado."));
    AbreDataSetEmpresa(DataSet, dm->EmpresaID);
}

void AbreDataSetEmpresa(DataSet& DataSet, qint64 EmpresaID)
{
    // The parameter is set between close and open, so the rows read are those of the company just
    // given.
    DataSet.close();
    DataSet.setParam(QStringLiteral("EmpresaID"), EmpresaID);
    DataSet.open();
}

void ReabreDataSetReconectando(DataSet& DataSet)
{
    // The connection reopens by itself when it was lost; closing the long-lived
    // connection here would only cost a reconnect.
    DataSet.close();
    DataSet.open();
}

void AbreComParametroInteiro(const QString& NomeParametro, qint64 Valor, DataSet& DataSet)
{
    DataSet.close();
    DataSet.setParam(NomeParametro, Valor);
    DataSet.open();
}

void GravaSeEditando(DataSet& DataSet)
{
    if (DataSet.isOpen() && DataSet.isEditing())
        DataSet.post();
}

bool GravaEAplica(DataSet& DataSet)
{
    // A closed dataset has nothing to send and counts as success, so callers need not test it
    // first.
    if (!DataSet.isOpen())
        return true;
    try {
        // The row being edited is posted first so that it goes out with the other pending changes.
        GravaSeEditando(DataSet);
        const auto resultado = DataSet.applyUpdates(-1);
        if (!resultado.ok()) {
            // Refusals already went through the dataset's own onApplyError; they stay pending.
            return false;
        }
        return true;
    } catch (const platform::Abort&) {
        // This handler stands before the general one so that a before-post refusal gives false
        // without a message box.
        return false;
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e);
        return false;
    }
}

void FiltraDataSetPorTexto(DataSet& DataSet, const QString& Texto, const QString& Campo,
                           Qt::CaseSensitivity Sensibilidade)
{
    // The old filter goes first: a blank text then leaves every row visible, and an unknown field
    // throws with no filter in force.
    DataSet.clearFilter();
    if (Texto.trimmed().isEmpty())
        return;
    const int campo = DataSet.fieldIndex(Campo);
    if (campo < 0)
        throw platform::Error(QStringLiteral("Campo '%1' não encontrado").arg(Campo));
    // The row test outlives this call, so it captures copies of the field index and the text,
    // never references to the arguments.
    DataSet.setFilter([campo, Texto, Sensibilidade](const Record& r) {
        return r.value(campo).toString().contains(Texto, Sensibilidade);
    });
}

void FiltraDataSetPorTexto(DataSet& DataSet, const QLineEdit* Edit, const QString& Campo,
                           Qt::CaseSensitivity Sensibilidade)
{
    // A null edit reads as an empty text and so shows every row.
    FiltraDataSetPorTexto(DataSet, Edit ? Edit->text() : QString(), Campo, Sensibilidade);
}

void FiltraDetalhePorMestre(const QString& Campo, const DataSet& Mestre, DataSet& Detalhe)
{
    if (!Mestre.isOpen() || !Detalhe.isOpen())
        return;
    // An empty master yields an invalid value, which fails the conversion below and hides all
    // detail rows, as a text key such as "A1" also does.
    const QVariant chave = Mestre.isEmpty() ? QVariant() : Mestre.value(Campo);
    bool ok = false;
    const qlonglong numero = chave.toLongLong(&ok);
    Detalhe.clearFilter();
    if (!ok || numero < 1) {
        Detalhe.setFilter([](const Record&) { return false; });
        return;
    }
    const int campo = Detalhe.fieldIndex(Campo);
    if (campo < 0)
        throw platform::Error(QStringLiteral("Campo '%1' não encontrado").arg(Campo));
    // The key is copied into the test; from here on it is at least 1 and is compared through
    // mesmoValor.
    Detalhe.setFilter([campo, chave](const Record& r) { return mesmoValor(r.value(campo), chave); });
}
