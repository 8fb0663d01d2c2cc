/*
 * Asks for a source and a target year and has DuplicaFeriados copy the holidays for the company in
 * dm. The years are checked and confirmed before the database is touched. Only a copy that found
 * holidays closes the dialog and moves vAno to the target year; refusals, errors and an empty
 * source year leave it open for another attempt.
 */
#include "core/feriados/ufrmDuplicarFeriados.h"

#include "ui_ufrmDuplicarFeriados.h"

#include "core/feriados/uFeriados.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmDuplicarFeriados::TfrmDuplicarFeriados(QWidget* AOwner, int Ano)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmDuplicarFeriados>())
{
    ui->setupUi(this);
    edtDe = ui->edtDe;
    edtPara = ui->edtPara;
    btnDuplicar = ui->btnDuplicar;
    btnCancelar = ui->btnCancelar;
    vAno = Ano;
    edtDe->setValue(Ano);
    edtPara->setValue(Ano + 1);
    connect(btnDuplicar, &QPushButton::clicked, this, [this] { btnDuplicarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmDuplicarFeriados::~TfrmDuplicarFeriados() = default;

void TfrmDuplicarFeriados::btnDuplicarClick()
{
    const int de = edtDe->value();
    const int para = edtPara->value();
    // Within one year every target date would already be taken by the holiday itself, so nothing
    // could be copied.
    if (de == para) {
        Mensagem::atencao(QStringLiteral("Impossível duplicar feriados para o mesmo ano de origem."), this);
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Deseja mesmo duplicar os feriados do ano '%1' para '%2'?").arg(de).arg(para), this))
        return;
    // Declared outside the block so that the counts outlive the hourglass, which ends before the
    // result is shown.
    ResultadoCopiaFeriados r;
    {
        platform::ui::CursorGuard ampulheta;
        try {
            if (!dm)
                throw platform::Error(QStringLiteral("Não há conexão com o banco de dados."));
            r = DuplicaFeriados(dm->sqlConnMSSQL(), dm->EmpresaID, de, para);
        } catch (const std::exception& e) {
            Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Ocorreu um erro!\r\rPor favor, tente novamente mais tarde."),
                             Icone::Erro, this, platform::errorText(e));
            return;
        }
    }
    if (r.encontrados == 0) {
        Mensagem::mostra(QStringLiteral("Aviso"),
                         QStringLiteral("Impossível duplicar feriados!\r\rNão existe nenhum feriado cadastrado no ano '%1'.").arg(de),
                         Icone::Informacao, this);
        return;
    }
    // Skipped dates still count as success: with 12 found and 12 existing, the text reports
    // success and adds that 12 were not copied.
    QString texto = QStringLiteral("Feriados duplicados com sucesso!");
    if (r.existentes > 0)
        texto += QStringLiteral("\r\r%1 feriado(s) não copiado(s): o ano '%2' já tem feriado nessa data.").arg(r.existentes).arg(para);
    Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Informacao, this);
    vAno = para;
    accept();
}
