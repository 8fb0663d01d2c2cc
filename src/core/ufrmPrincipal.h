#pragma once
// Main window of the program and the process-wide module constants.
#include <QMainWindow>
#include <QString>

// Module code of this program: "T" (talent management); never changed at run time.
inline const QString TipoSistema = QStringLiteral("T");
// Build number of this program on the update channel of module "T".
constexpr int VersaoUpdateT = 201;
// Build number used when the module code is "CV".
constexpr int VersaoUpdateCV = 2;

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* parent = nullptr);
    ~TfrmPrincipal() override;
};

extern TfrmPrincipal* frmPrincipal;
