#pragma once
// The detailed report of a team against its ideal team ("rvpEquipeIdeal", title "Equipe
// Ideal"): the team, its member count and ideal team, then per function of the ideal team
// the members who fit it with their score, and the needed and found quantities (the found
// one red below, blue above, green at the need). A function that no member holds prints its
// heading only. Never shown itself: creating it prints.
//
//   frmEquipeIdealRelatorio = new TfrmEquipeIdealRelatorio(this, EquipeID);   // preview opens
//   delete frmEquipeIdealRelatorio;
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"
#include "profiles/equipes/uEquipeIdeal.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <memory>

class TfrmEquipeIdealRelatorio;
extern TfrmEquipeIdealRelatorio* frmEquipeIdealRelatorio;

class TfrmEquipeIdealRelatorio : public QObject {
    Q_OBJECT
public:
    // Prints the report of the session company's team; errors are shown ("Aviso"), nothing
    // is printed then.
    TfrmEquipeIdealRelatorio(QWidget* AOwner, qint64 EquipeID);
    ~TfrmEquipeIdealRelatorio() override;

    platform::report::PreviewWindow* previa() const { return m_previa; }

    struct Dados {
        QString Equipe;
        int QtdMembros = 0;
        QString EquipeIdeal;
        QList<ResultadoFuncaoIdeal> Funcoes;
    };
    static std::unique_ptr<platform::report::Report> rvpEquipeIdeal(const Dados& Dados, const QImage& Logo);

private:
    platform::GlobalInstance<TfrmEquipeIdealRelatorio> m_global{frmEquipeIdealRelatorio, this};
    QPointer<platform::report::PreviewWindow> m_previa;
};
