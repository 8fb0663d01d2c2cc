#pragma once
// "Detalhes da Ocorrência": one occurrence of a person of the session company: the title,
// the person with the photo, the type, the date, the responsible user, whether it was
// validated, the reminder (its panel only when "Avise-me" is set) and the remarks.
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmCalendarioDetalheOcorrencia;
}
class QLabel;
class QPlainTextEdit;

class TfrmCalendarioDetalheOcorrencia : public QDialog {
    Q_OBJECT
public:
    // Throws when the occurrence is not one of the session company's people.
    TfrmCalendarioDetalheOcorrencia(QWidget* AOwner, qint64 OcorrenciaID);
    ~TfrmCalendarioDetalheOcorrencia() override;

    QLabel* lblTitulo;
    QLabel* lblNome;
    QLabel* lblTipo;
    QLabel* lblData;
    QLabel* lblResponsavel;
    QLabel* imgValidado;
    QLabel* imgAviseMe;
    QWidget* pnAviso;
    QLabel* lblEmailAviso;
    QLabel* lblDataAviso;
    QPlainTextEdit* memObs;
    QLabel* imgFoto;
    bool Validado = false;
    bool AviseMe = false;

private:
    std::unique_ptr<Ui::TfrmCalendarioDetalheOcorrencia> ui;
};
