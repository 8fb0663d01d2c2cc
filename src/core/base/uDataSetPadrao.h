#pragma once
// What the two base forms (TfrmCadSimples, TfrmPadraoGrade) do alike with their record
// dataset cdsPadrao and their window, written once; each keeps only what is its own.
#include "core/base/uAcaoFechar.h"
#include "platform/db/DataSet.h"

#include <functional>
#include <initializer_list>
#include <utility>

class QCloseEvent;
class QObject;
class QWidget;

// cdsPadrao: named, owned by the form and on the main connection (when there is one).
void PreparaDataSetPadrao(QWidget* Form, platform::db::DataSet& DataSet);
// A form's other datasets: each named (the access rights find them by name) and on the main
// connection (when there is one).
//   PreparaDataSets({{&cdsF, "cdsF"}, {&cdsE, "cdsE"}});
void PreparaDataSets(std::initializer_list<std::pair<platform::db::DataSet*, const char*>> Conjuntos);

// The hooks both forms hand to their (virtual) handlers: after insert, post and cancel,
// before and after a delete, and a change the database refused. A form binds its other
// hooks itself.
template <class Form>
void LigaDataSetPadrao(Form* F)
{
    using platform::db::DataSet;
    DataSet& ds = F->cdsPadrao;
    ds.afterInsert = [F](DataSet& d) { F->cdsPadraoAfterInsert(d); };
    ds.afterPost = [F](DataSet& d) { F->cdsPadraoAfterPost(d); };
    ds.afterCancel = [F](DataSet& d) { F->cdsPadraoAfterCancel(d); };
    ds.beforeDelete = [F](DataSet& d) { F->cdsPadraoBeforeDelete(d); };
    ds.afterDelete = [F](DataSet& d) { F->cdsPadraoAfterDelete(d); };
    ds.onApplyError = [F](DataSet& d, const platform::db::RefusedChange& change) { return F->cdsPadraoReconcileError(d, change); };
}

// Runs Atualiza whenever the dataset's state or rows change, while Contexto lives: the
// commands follow the dataset.
void AcompanhaDataSet(platform::db::DataSet& DataSet, QObject* Contexto, const std::function<void()>& Atualiza);

// Before a delete: "Tem certeza que deseja excluir este registro?"; a no refuses silently.
void ConfirmaExclusao(QWidget* Form);
// A change the database refused: its message in a box "Aviso"; the change stays pending.
platform::db::ReconcileAction MostraRecusa(QWidget* Form, const platform::db::RefusedChange& Change);

// A close event after FormClose decided: Nenhuma keeps the form open, Liberar also
// releases it once closed.
void AplicaAcaoFechar(QWidget* Form, QCloseEvent* Evento, AcaoFechar Acao);
