// The employee record's pages "Curso e Formação" and "Local de Trabalho"
// (ufraDetalhesColaborador.h): placed among the detail pages, opened for the person shown,
// and their pending edits posted before another person is shown and when the form closes.
#include "ufrmColaboradores.h"

#include "ui_ufrmColaboradores.h"

#include "core/Utils.h"
#include "platform/ui/editors/EditorGrade.h"
#include "employees/ocorrencias/ufraOcorrenciasColaborador.h"
#include "employees/registro/paginas/ufraDetalhesColaborador.h"
#include "platform/Error.h"
#include "platform/ui/Grid.h"

#include <QTabWidget>
#include <QVBoxLayout>

using platform::db::DataSet;

void TfrmColaboradores::ligaCursosELocais()
{
    tabCurso = new QWidget;
    tabCurso->setObjectName(QStringLiteral("tabCurso"));
    fraCursos = new TfraCursosColaborador(
        [this] {
            // The person's pending edit goes first, as before any dialog of the record.
            try {
                GravaSeEditando(cdsPadrao);
                return true;
            } catch (const platform::Abort&) {
                return false;
            }
        },
        tabCurso);
    (new QVBoxLayout(tabCurso))->addWidget(fraCursos);
    pgcDetalhe->insertTab(pgcDetalhe->indexOf(tabDadosSec) + 1, tabCurso, QStringLiteral("Curso e Formação"));
    m_carregaPagina.insert(tabCurso, [this] { fraCursos->Abre(pessoaAtual()); });

    tabLocalTrabalho = new QWidget;
    tabLocalTrabalho->setObjectName(QStringLiteral("tabLocalTrabalho"));
    fraLocaisTrabalho = new TfraLocaisTrabalhoColaborador(tabLocalTrabalho);
    (new QVBoxLayout(tabLocalTrabalho))->addWidget(fraLocaisTrabalho);
    pgcDetalhe->insertTab(pgcDetalhe->indexOf(tabOcorrencia), tabLocalTrabalho, QStringLiteral("Local de Trabalho"));
    m_carregaPagina.insert(tabLocalTrabalho, [this] { fraLocaisTrabalho->Abre(pessoaAtual()); });

    // Before another person is shown, after what the record already posts: the pending
    // occurrence, course and work place (a refusal keeps the cursor where it is).
    cdsPadrao.beforeScroll = [this, antes = cdsPadrao.beforeScroll](DataSet& ds) {
        if (antes)
            antes(ds);
        FechaEditorGrade(fraOcorrencias->grdOcorrencia, true);
        GravaSeEditando(cdsOcorrencia);
        GravaCursosELocais();
    };
}

void TfrmColaboradores::GravaCursosELocais()
{
    for (TfraGradeColaborador* pagina : {static_cast<TfraGradeColaborador*>(fraCursos),
                                         static_cast<TfraGradeColaborador*>(fraLocaisTrabalho)}) {
        FechaEditorGrade(pagina->grdDetalhe, true);
        GravaSeEditando(pagina->cdsDetalhe);
    }
}
