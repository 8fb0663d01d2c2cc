#pragma once
// "Colaboradores Mapeados": the employed people of the session company that have a profile
// analysis, that have none, or both, with telephone, e-mail, a mapped mark and the totals,
// printed as the report rvpColMapeadoCli. Opened modally by the ribbon's "&Colaboradores
// Mapeados". Every caller passes Admin false: the form works on the session company only.
#include "core/base/uDialogoRelatorio.h"
#include "uColaboradoresMapeados.h"
#include "platform/report/Preview.h"

#include <QImage>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioColaboradoresMapeados;
}
class QGroupBox;
class QPushButton;
class QRadioButton;

class TfrmRelatorioColaboradoresMapeados : public TDialogoRelatorio {
    Q_OBJECT
public:
    TfrmRelatorioColaboradoresMapeados(QWidget* AOwner, bool Admin = false);
    ~TfrmRelatorioColaboradoresMapeados() override;

    QGroupBox* rgOpcoes;
    QRadioButton* rbMapeados;
    QRadioButton* rbNaoMapeados;
    QRadioButton* rbAmbos;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    bool vAdmin = false;
    int vEmpresaID = 0;

    void btnGerarRelatorioClick();
    platform::report::PreviewWindow* previa() const { return m_previa; }

    static std::unique_ptr<platform::report::Report> rvpColMapeadoCli(const mapeados::Lista& Lista, const QString& Titulo,
                                                                      const QImage& Logo);

private:
    std::unique_ptr<Ui::TfrmRelatorioColaboradoresMapeados> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
};
