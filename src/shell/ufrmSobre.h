#pragma once
// About box: product, version and the legal name of the session company.
#include "platform/GlobalInstance.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmSobre;
}

class TfrmSobre;
extern TfrmSobre* frmSobre;

class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* owner = nullptr);
    ~TfrmSobre() override;

    QString produto() const;
    QString versao() const;
    QString razaoSocial() const;

private:
    platform::GlobalInstance<TfrmSobre> m_global{frmSobre, this};

    std::unique_ptr<Ui::TfrmSobre> ui;
};

