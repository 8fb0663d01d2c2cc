#pragma once
// "Relatório": the rich-text report of one ideal option of a function, read-only, with
// "&Imprimir" (Ctrl+P) to the report preview. The opener loads the option:
//   TfrmPerfilIdealFuncaoDetalheRelatorio f(this, Opcao, "Vendedor");
//   f.Carrega(PerfilIdealCargoID);
//   f.exec();
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmPerfilIdealFuncaoDetalheRelatorio;
}
class QTextDocument;
namespace platform::report {
class Report;
}

class TfrmPerfilIdealFuncaoDetalheRelatorio;
extern TfrmPerfilIdealFuncaoDetalheRelatorio* frmPerfilIdealFuncaoDetalheRelatorio;

class TfrmPerfilIdealFuncaoDetalheRelatorio : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmPerfilIdealFuncaoDetalheRelatorio> m_global{frmPerfilIdealFuncaoDetalheRelatorio, this};

public:
    TfrmPerfilIdealFuncaoDetalheRelatorio(QWidget* owner, int Opcao, const QString& FuncaoMapeada);
    ~TfrmPerfilIdealFuncaoDetalheRelatorio() override;

    const int vOpcao;
    const QString vFuncaoMapeada;
    // The option (PerfilIdealCargo) of an ideal profile of the session company.
    platform::db::DataSet cdsPerfilIdeal;

    // Reads the option and shows its report; errors in an "Aviso" box.
    void Carrega(int PerfilIdealCargoID);
    // "Função: " + the function + " - Opção " + the option number.
    QString calcTitulo() const;
    const QTextDocument& documento() const;
    std::unique_ptr<platform::report::Report> Relatorio() const;

    virtual void btnImprimirClick();
    // The preview of the last "&Imprimir"; null before.
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    std::unique_ptr<Ui::TfrmPerfilIdealFuncaoDetalheRelatorio> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
};
