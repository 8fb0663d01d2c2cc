#pragma once
// What the three grouped occurrence reports share: they take the options form's choices
// as construction arguments, read the occurrences and print while they are created (to
// the preview); the caller releases them unshown. Nothing matching gives the
// no-records message and no printout; a company without a logo gets the report without
// it (the preview says so).
#include "employees/ocorrencias/RelatoriosOcorrencias.h"
#include "platform/report/Preview.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPointer>

class TfrmRelatorioOcorrenciasAgrupadas : public QDialog {
    Q_OBJECT
public:
    ~TfrmRelatorioOcorrenciasAgrupadas() override;

    // The choices as kept ("Asc" / "Desc" for the order).
    bool vData;
    QDate vDe;
    QDate vAte;
    int vExibir;
    QList<qint64> vOcorrencias;
    QList<qint64> vColaboradores;
    QString Ordem;

    // The preview the report went to; null when nothing was printed.
    platform::report::PreviewWindow* previa() const { return m_previa; }

protected:
    // IndexAgrup is the options form's grouping (the subclass knows its own); cbData: no
    // period; IndexExibir 0 all, 1 validated, 2 not validated; IndexOrdem 0 ascending date.
    TfrmRelatorioOcorrenciasAgrupadas(QWidget* AOwner, ocorrencias::Agrupamento Agrupamento, bool cbData, const QDate& dtpDe,
                                      const QDate& dtpAte, const QList<qint64>& ListaO, const QList<qint64>& ListaC,
                                      int IndexExibir, int IndexOrdem);

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
