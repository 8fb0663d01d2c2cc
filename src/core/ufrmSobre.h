#pragma once
// About box: product, version and the legal name of the session company.
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmSobre;
}

class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* owner = nullptr);
    ~TfrmSobre() override;

    QString produto() const;
    QString versao() const;
    QString razaoSocial() const;

private:
    std::unique_ptr<Ui::TfrmSobre> ui;
};

extern TfrmSobre* frmSobre;
