// The employee record's page "Histórico Análise do Perfil Real" (employees/ufraHistoricoAPR.h):
// its place among the detail pages, what it loads when shown and the director rule.
#include "ufrmColaboradores.h"

#include "core/Utils.h"
#include "employees/registro/paginas/ufraHistoricoAPR.h"
#include "platform/ui/Mensagem.h"

#include <QTabWidget>
#include <QVBoxLayout>

void TfrmColaboradores::ligaAnalises()
{
    tabHistoricoAPR = new QWidget;
    tabHistoricoAPR->setObjectName(QStringLiteral("tabHistoricoAPR"));
    auto* layout = new QVBoxLayout(tabHistoricoAPR);
    fraHistoricoAPR = new TfraHistoricoAPR(cdsPadrao, cdsHistoricoAPR, tabHistoricoAPR);
    layout->addWidget(fraHistoricoAPR);
    // Inserted just before "Ocupações", so tabOcupacao must already be in pgcDetalhe: for an
    // absent page indexOf gives -1 and Qt appends the tab at the end.
    pgcDetalhe->insertTab(pgcDetalhe->indexOf(tabOcupacao), tabHistoricoAPR, QStringLiteral("Histórico Análise do Perfil Real"));
    m_carregaPagina.insert(tabHistoricoAPR, [this] {
        // On a refusal another page or the list is already showing, so nothing is read here.
        if (!tabHistoricoAPRShow())
            return;
        AbreAnalises();
        fraHistoricoAPR->Abre();
    });
}

void TfrmColaboradores::AbreAnalises()
{
    // A person saved after the analyses were read (a new one) gets his own.
    const qint64 pessoa = pessoaAtual() > 0 ? pessoaAtual() : -1;
    // The parameter of the last opening tells whose rows are held: with 12 held, person 12 returns
    // here and person 15 reopens the set. Without a saved person the key is -1.
    if (cdsHistoricoAPR.isOpen() && cdsHistoricoAPR.param(QStringLiteral("ColaboradorID")).toLongLong() == pessoa)
        return;
    cdsHistoricoAPR.close();
    cdsHistoricoAPR.setParam(QStringLiteral("ColaboradorID"), pessoa);
    AbreDataSetEmpresa(cdsHistoricoAPR);
}

bool TfrmColaboradores::tabHistoricoAPRShow()
{
    const bool diretor = cdsPadrao.isOpen() && !cdsPadrao.isEmpty() && cdsPadrao.value(QStringLiteral("calcDiretor")).toBool();
    // Refused only when all three hold: the frame shows mappings, the person is a director and the
    // user is not.
    if (!fraHistoricoAPR->MostraMapeamentos() || !diretor || SouDiretor)
        return true;
    QWidget* outra = nullptr;
    // Takes the first visible page from the left, skipping this one.
    for (int i = 0; i < pgcDetalhe->count() && !outra; ++i)
        if (pgcDetalhe->widget(i) != tabHistoricoAPR && pgcDetalhe->isTabVisible(i))
            outra = pgcDetalhe->widget(i);
    if (outra) {
        pgcDetalhe->setCurrentWidget(outra);
        // Loads the substitute page; being another page, it does not lead back into this check.
        pgcDetalheChange();
    } else {
        pgcPadrao->setCurrentWidget(tabLista);
    }
    platform::ui::Mensagem::mostra(QStringLiteral("Atenção"),
                                   QStringLiteral("Impossível visualizar \"Histórico Análise Perfil Real\" de um diretor."),
                                   platform::ui::Icone::Informacao, this);
    return false;
}
