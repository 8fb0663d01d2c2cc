#pragma once
// "Colaboradores sem plano de carreira": the session company's people without a career-plan
// level (all of them, or the members and leader of one team) with a suggested level of their
// job title from their salary, printed as person blocks with the photo. Choosing "Selecionar
// equipe" grows the window step by step and then shows the team list; "Lista de
// Colaboradores" hides it and shrinks the window again. Opened modally by the ribbon's
// "&Sem Plano de Carreira".
#include "jobs/carreira/RelatoriosPlanoCarreira.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelColaboradorSemPlanoCarreira;
}
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

class TfrmRelColaboradorSemPlanoCarreira : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelColaboradorSemPlanoCarreira(QWidget* owner = nullptr);
    ~TfrmRelColaboradorSemPlanoCarreira() override;

    static constexpr int kAlturaRecolhida = 142;
    static constexpr int kAlturaExpandida = 297;

    QGroupBox* rgOpcoes;
    QRadioButton* rbListaColaboradores;
    QRadioButton* rbSelecionarEquipe;
    QWidget* pnlEquipes;
    QListWidget* lstEquipes;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;
    QTimer* tmrRedimensiona;

    void rgOpcoesClick();
    void btnGerarRelatorioClick();
    platform::report::PreviewWindow* previa() const { return m_previa; }

    // The report: with a team name, its line first; the people as given.
    static std::unique_ptr<platform::report::Report> Relatorio(const QList<carreira::PessoaSemPlano>& Pessoas,
                                                               const carreira::NiveisPorTitulo& Niveis, const QString& Equipe,
                                                               const QImage& Logo);

private:
    void redimensiona();

    std::unique_ptr<Ui::TfrmRelColaboradorSemPlanoCarreira> ui;
    QList<carreira::EquipeSemPlano> m_equipes;
    carreira::NiveisPorTitulo m_niveis;
    QPointer<platform::report::PreviewWindow> m_previa;
};
