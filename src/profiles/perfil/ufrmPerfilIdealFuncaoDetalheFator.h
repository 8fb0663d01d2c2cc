#pragma once
// "Detalhes do Fator A" (C, E, R): the description of one signed factor of the method
// ("+A" … "-R") from the reference table FatorPIF: its heading, summary and
// characteristics, read-only. A factor without a row shows empty texts.
//   TfrmPerfilIdealFuncaoDetalheFator f(this, "+A", "Detalhes do Fator A", "Ação    (Fundamental)");
//   f.exec();
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmPerfilIdealFuncaoDetalheFator;
}

class TfrmPerfilIdealFuncaoDetalheFator;
extern TfrmPerfilIdealFuncaoDetalheFator* frmPerfilIdealFuncaoDetalheFator;

class TfrmPerfilIdealFuncaoDetalheFator : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmPerfilIdealFuncaoDetalheFator> m_global{frmPerfilIdealFuncaoDetalheFator, this};

public:
    TfrmPerfilIdealFuncaoDetalheFator(QWidget* owner, const QString& Fator, const QString& Titulo, const QString& Cabecalho);
    ~TfrmPerfilIdealFuncaoDetalheFator() override;

    const QString vFator;
    // The FatorPIF row of the factor (reference data, the same for every company).
    platform::db::DataSet cdsFatorPIF;

    QString Resumo() const;
    QString Descritivo() const;

    virtual void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmPerfilIdealFuncaoDetalheFator> ui;
    bool m_mostrado = false;
};
