#pragma once
// "Detalhes do Aniversariante": a person's birthday (Tipo 1) or company anniversary (Tipo 2)
// on the calendar's day DataControle: the title with the years, the date, the name, the photo.
#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmCalendarioDetalheAniversario;
}
class QLabel;

class TfrmCalendarioDetalheAniversario : public QDialog {
    Q_OBJECT
public:
    // Reads the person of the session company; throws when it is not there.
    TfrmCalendarioDetalheAniversario(QWidget* AOwner, qint64 ColaboradorID, int Tipo, const QDate& DataControle);
    ~TfrmCalendarioDetalheAniversario() override;

    QLabel* lblTitulo;
    QLabel* lblRotuloData;
    QLabel* lblData;
    QLabel* lblNome;
    QLabel* imgFoto;

private:
    std::unique_ptr<Ui::TfrmCalendarioDetalheAniversario> ui;
};

// "Aniversário de 1 Ano" / "… de N Anos" (Tipo 1), "… Ano de Empresa" / "… Anos de Empresa" (Tipo 2).
QString TituloAniversario(int Tipo, int Anos);
