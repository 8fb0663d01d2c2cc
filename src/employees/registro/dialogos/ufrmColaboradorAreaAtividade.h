#pragma once
// "Área de Atividade": gives the person one of the company's functions he does not hold
// yet. Opened from the employee record's page "Ocupações"; frees itself on close.
//   auto* f = new TfrmColaboradorAreaAtividade(this, pessoa, familia, titulo); f->exec();
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmColaboradorAreaAtividade;
}
namespace platform::ui {
class Grid;
}

class TfrmColaboradorAreaAtividade : public QDialog {
    Q_OBJECT
public:
    // FamiliaID and Titulo (the person's job title) stay with the dialog; they do not narrow the list.
    TfrmColaboradorAreaAtividade(QWidget* owner, int ColaboradorID, int FamiliaID, const QString& Titulo);
    ~TfrmColaboradorAreaAtividade() override;

    platform::db::DataSet cdsArea;
    platform::ui::Grid* DBGrid1;

    virtual void FormShow();
    virtual void btnAdicionarClick();
    virtual void btnFecharClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmColaboradorAreaAtividade> ui;
    int fColaboradorID;
    int fFamiliaID;
    QString fTitulo;
    bool m_mostrado = false;
};
