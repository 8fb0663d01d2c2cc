#pragma once
// The career-plan advance report "rpPlanoCarreiraAvanco": for each person (the members and
// leader of a team, or the people listed) on a career-plan level with an open employment
// period, the time in the company and in the job, the raise left in the current level, the
// next level with its pay range and whether the person already has the months it asks. It
// computes and prints while it is created (to the preview) and is released unseen; every
// "now" is the server's instant taken when it starts.
#include "jobs/carreira/RelatoriosPlanoCarreira.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QStringList>

#include <memory>

class TfrmRelatorioPlanoCarreiraAvanco : public QDialog {
    Q_OBJECT
public:
    // EquipeID above 0: the team's people; otherwise the people whose ids are listed.
    TfrmRelatorioPlanoCarreiraAvanco(QWidget* owner, qint64 EquipeID, const QStringList& ListaColaborador);
    ~TfrmRelatorioPlanoCarreiraAvanco() override;

    QDateTime DataHoraOficial;
    platform::report::PreviewWindow* previa() const { return m_previa; }

    // The report of the rows given; Equipe is the line under the title ("Equipe: …" or empty).
    static std::unique_ptr<platform::report::Report> rpPlanoCarreiraAvanco(const QList<carreira::LinhaAvanco>& Linhas,
                                                                          const QImage& Logo, const QString& Equipe);

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
