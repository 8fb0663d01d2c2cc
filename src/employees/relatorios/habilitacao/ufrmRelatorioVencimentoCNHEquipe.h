#pragma once
// "Vencimento CNH" of one team, printed while the form is created (to the preview); the
// caller releases it unshown. The leader's licence first, then the members', from
// DataInicio to DataTermino or, SomenteVencidas, those expired up to today, each with its
// coloured status. Nothing in range: the message, and nothing prints.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QPointer>

class TfrmRelatorioVencimentoCNHEquipe;
extern TfrmRelatorioVencimentoCNHEquipe* frmRelatorioVencimentoCNHEquipe;

class TfrmRelatorioVencimentoCNHEquipe : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioVencimentoCNHEquipe> m_global{frmRelatorioVencimentoCNHEquipe, this};

public:
    TfrmRelatorioVencimentoCNHEquipe(QWidget* owner, qint64 EquipeID, const QDate& DataInicio, const QDate& DataTermino, bool SomenteVencidas);
    ~TfrmRelatorioVencimentoCNHEquipe() override;

    QDateTime DataHoraAgora;

    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
