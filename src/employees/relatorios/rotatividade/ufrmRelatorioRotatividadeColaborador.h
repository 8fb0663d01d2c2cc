#pragma once
// The turnover report, printed while the form is created (to the preview); the caller
// releases it unshown. Lista: the list of admissions and dismissals of the period with the
// totals; otherwise month by month, drawn in code. Without a company logo either prints
// without it (the preview says so). FilialID > 0
// keeps the people of that branch.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

class TfrmRelatorioRotatividadeColaborador;
extern TfrmRelatorioRotatividadeColaborador* frmRelatorioRotatividadeColaborador;

class TfrmRelatorioRotatividadeColaborador : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioRotatividadeColaborador> m_global{frmRelatorioRotatividadeColaborador, this};

public:
    TfrmRelatorioRotatividadeColaborador(QWidget* owner, const QDate& DataInicio, const QDate& DataTermino, bool Lista, qint64 FilialID);
    ~TfrmRelatorioRotatividadeColaborador() override;

    const QDate vDataInicio, vDataTermino;
    const bool vLista;
    const qint64 vFilialID;

    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
