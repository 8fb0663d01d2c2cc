#pragma once
// The team report "Equipes" (rvpRelatorioEquipe): per team its name, "Líder : " and the
// leader, its members with their job titles ("Sem Cargo" in red) and "Total Membros:"; then,
// when asked and when there are any, the section "Colaborador Sem Equipe" with its "Total:".
// Never shown itself: creating it prints.
//
//   TfrmRelatorioEquipeRelatorio r(this, {"12", "15"}, true);   // {} for all teams
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"
#include "uRelatorioEquipe.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class TfrmRelatorioEquipeRelatorio;
extern TfrmRelatorioEquipeRelatorio* frmRelatorioEquipeRelatorio;

class TfrmRelatorioEquipeRelatorio : public QObject {
    Q_OBJECT
public:
    // ListaEqupes: team ids as decimal texts (empty: every team with members). Errors are
    // shown ("Aviso"); nothing is printed then.
    TfrmRelatorioEquipeRelatorio(QWidget* AOwner, const QStringList& ListaEqupes, bool SemEquipe);
    ~TfrmRelatorioEquipeRelatorio() override;

    platform::report::PreviewWindow* previa() const { return m_previa; }

    static std::unique_ptr<platform::report::Report> rvpRelatorioEquipe(const DadosRelatorioEquipe& Dados, const QImage& Logo);

private:
    platform::GlobalInstance<TfrmRelatorioEquipeRelatorio> m_global{frmRelatorioEquipeRelatorio, this};
    QStringList vListaEquipes;
    QPointer<platform::report::PreviewWindow> m_previa;
};
