#pragma once
// The base of the small report dialogs that read the company logo once when first shown,
// (without one the report prints without it, the preview saying so),
// and run their generation behind one button: platform::Abort ends it silently, any other
// error is shown in a box "Aviso". "Fechar" closes, and so does Esc.
//
//   TfrmRelatorioX::TfrmRelatorioX(QWidget* owner) : TDialogoRelatorio(owner) {
//       ui->setupUi(this);
//       ligaBotoes(ui->btnGerarRelatorio, ui->btnFechar, [this] { btnGerarRelatorioClick(); });
//   }
#include <QDialog>
#include <QImage>

#include <QAbstractButton>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QPushButton;

class TDialogoRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit TDialogoRelatorio(QWidget* owner = nullptr) : QDialog(owner) {}

protected:
    void ligaBotoes(QPushButton* gerar, QPushButton* fechar, std::function<void()> gera);
    // Runs what a generation does with the dialog's error handling (for a double click too).
    void executa(const std::function<void()>& passo);
    // The option of the first checked button of Opcoes; none checked: "Necessário selecionar
    // uma opção." and no option.
    template <class Opcao>
    std::optional<Opcao> opcaoMarcada(std::initializer_list<std::pair<QAbstractButton*, Opcao>> Opcoes)
    {
        for (const auto& [botao, opcao] : Opcoes)
            if (botao->isChecked())
                return opcao;
        avisaSemOpcao();
        return std::nullopt;
    }
    void avisaSemOpcao();
    // After the logo, on the first show: the dialog's own lists.
    virtual void AoMostrar() {}
    void showEvent(QShowEvent* event) override;

    QImage m_logo;

private:
    bool m_mostrado = false;
};
