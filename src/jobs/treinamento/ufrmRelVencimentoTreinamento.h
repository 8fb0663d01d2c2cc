#pragma once
// "Vencimento de Treinamento": which course records of the trainings with a validity the
// expiry report lists (expired ones, those falling due within N days or all not yet due),
// and the report "relVencimentoTreinamento" itself ("Listagem de Treinamentos": name,
// course, due date and status, "Venceu" in red, "Valido por …" in blue).
// Opened modally by the ribbon's "Relatório de Vencimento dos Treinamentos".
#include "jobs/treinamento/uVencimentoTreinamento.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelVencimentoTreinamento;
}
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmRelVencimentoTreinamento : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelVencimentoTreinamento(QWidget* owner = nullptr);
    ~TfrmRelVencimentoTreinamento() override;

    QCheckBox* ckVencidas;
    QCheckBox* ckVencendo;
    QGroupBox* rgOpcoesExibicao;
    QRadioButton* rbVencendoEmAte;
    QRadioButton* rbTodasNaoVencidas;
    QLineEdit* edtDias;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    void ckVencendoClick();
    void btnGerarRelatorioClick();
    // The preview of the last report, while it is open.
    platform::report::PreviewWindow* previa() const { return m_previa; }

    // The report of the rows given, in their order, with the status at Agora.
    static std::unique_ptr<platform::report::Report> relVencimentoTreinamento(const QList<treinamento::CursoComValidade>& Linhas,
                                                                              const QImage& Logo, const QDateTime& Agora);

private:
    std::unique_ptr<Ui::TfrmRelVencimentoTreinamento> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
};
