#pragma once
// The contact list of the hired people ("Contatos"), printed while the form is created
// (to the preview); the caller releases it unshown. ItemIndex 0: with each person's photo;
// 1: without photos. A company without a logo gets the list without it (the preview
// says so); no hired person, or any failure, is shown and nothing prints.
//
// Opened by the ribbon's "&Com Foto" (actContatoComFoto) and "&Sem Foto" (actRelColaboradorSemFoto).
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

class TfrmRelatorioColaboradoresAdmitidos;
extern TfrmRelatorioColaboradoresAdmitidos* frmRelatorioColaboradoresAdmitidos;

class TfrmRelatorioColaboradoresAdmitidos : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioColaboradoresAdmitidos> m_global{frmRelatorioColaboradoresAdmitidos, this};

public:
    TfrmRelatorioColaboradoresAdmitidos(QWidget* owner, int ItemIndex);
    ~TfrmRelatorioColaboradoresAdmitidos() override;

    const int vItemIndex;

    // The preview the list went to; null when nothing was printed.
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
