/*
 * Adds or edits one benefit of one employee. The constructor fills the benefit list and then
 * either loads the stored row or, for a new one, proposes the defaults of the first benefit;
 * choosing another benefit later proposes its defaults through dblkBeneficioChange(). On saving,
 * verificaCampos() turns the texts into amounts and settles which of the two discounts counts, and
 * btnSalvarClick() writes the result. A failed check or write leaves the dialog open with the
 * entries in place.
 */
#include "personnel/beneficios/ufrmBeneficioInserir.h"

#include "ui_ufrmBeneficioInserir.h"

#include "core/Utils.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/Mensagem.h"

#include <QCollator>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSqlRecord>

#include <algorithm>

using platform::Money;
using platform::db::FieldType;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

// Turns zero and negative amounts into "no value", so a default discount of 0 leaves its box empty
// instead of competing with the other discount.
std::optional<Money> positivo(const std::optional<Money>& v)
{
    return v && *v > Money() ? v : std::nullopt;
}

// Accepts a flag stored as a number or as text: 1, "1" and "True" are true, while null, 0 and
// other words are false.
bool verdadeiro(const QVariant& v)
{
    return !v.isNull() && (v.toInt() != 0 || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
}

} // namespace

// ColaboradorBeneficioID 0 means a new row. When editing, the constructor throws if the row is not
// found or is a variable benefit, so the caller must be ready to catch.
TfrmBeneficioInserir::TfrmBeneficioInserir(QWidget* owner, int ColaboradorID, int ColaboradorBeneficioID, int PlanoSaudeID)
    : QDialog(owner), cdsB(this), ui(std::make_unique<Ui::TfrmBeneficioInserir>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmBeneficioInserir"));
    cdsB.setObjectName(QStringLiteral("cdsB"));
    vColaboradorID = ColaboradorID;
    vColaboradorBeneficioID = ColaboradorBeneficioID;
    m_planoSaudeID = PlanoSaudeID;
    // Allows digits and points, then at most one comma with digits after it: "1.234,56" can be
    // typed, "-5" and "1,2,3" cannot. The validator limits typing only; setText() is not held back
    // by it.
    const QRegularExpression numero(QStringLiteral("^[0-9.]*,?[0-9]*$"));
    for (QLineEdit* e : {ui->dbedtCustoEmpresa, ui->dbedtValorDesconto, ui->dbedtDesconto}) {
        e->setValidator(new QRegularExpressionValidator(numero, e));
        e->setAlignment(Qt::AlignRight);
    }

    auto& db = dm->sqlConnMSSQL();
    cdsB.setDatabase(db);
    // Editing a health plan's row shows its plan benefit, which the ordinary list leaves out.
    // Health plans and variable benefits are given by their own screens.
    cdsB.setCommandText(beneficio::SqlBeneficiosParaColaborador(PlanoSaudeID > 0));
    cdsB.addField(QStringLiteral("BeneficioID"), FieldType::Integer);
    cdsB.addField(QStringLiteral("BeneficioTipoID"), FieldType::Integer);
    cdsB.addField(QStringLiteral("Nome"), FieldType::String, 150);
    cdsB.setReadOnly(true);
    AbreDataSetEmpresa(cdsB);
    {
        const QSignalBlocker calado(ui->dblkBeneficio);
        // Ordered by type, then name, in Portuguese collation.
        std::vector<int> ordem(size_t(cdsB.recordCount()));
        // Row numbers are sorted rather than the data set itself. With rows (type 2, A), (type 1,
        // C), (type 1, B), the order becomes 2, 1, 0.
        for (int r = 0; r < cdsB.recordCount(); ++r)
            ordem[size_t(r)] = r;
        QCollator col(QLocale(QLocale::Portuguese, QLocale::Brazil));
        std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
            const int ta = cdsB.record(a).value(QStringLiteral("BeneficioTipoID")).toInt();
            const int tb = cdsB.record(b).value(QStringLiteral("BeneficioTipoID")).toInt();
            if (ta != tb)
                return ta < tb;
            return col.compare(cdsB.record(a).value(QStringLiteral("Nome")).toString(),
                               cdsB.record(b).value(QStringLiteral("Nome")).toString()) < 0;
        });
        for (int r : ordem)
            ui->dblkBeneficio->addItem(cdsB.record(r).value(QStringLiteral("Nome")).toString(),
                                       cdsB.record(r).value(QStringLiteral("BeneficioID")));
    }
    // Disabling only stops the user from changing these two; their contents are still checked and
    // saved.
    if (PlanoSaudeID > 0) {
        ui->dblkBeneficio->setEnabled(false);
        ui->dbedtCustoEmpresa->setEnabled(false);
    }

    if (ColaboradorBeneficioID != 0) {
        const std::optional<QSqlRecord> linha = beneficio::LeBeneficioColaborador(db, dm->EmpresaID, ColaboradorBeneficioID, ColaboradorID);
        if (!linha)
            throw platform::Error(QStringLiteral("Benefício não encontrado."));
        // The columns are read by position, so this block depends on the column order that
        // LeBeneficioColaborador returns and must change together with it.
        const QSqlRecord& r = *linha;
        if (!r.value(7).isNull())
            throw platform::Error(QStringLiteral("Impossível editar benefício varíavel."));
        const QSignalBlocker calado(ui->dblkBeneficio);
        int i = ui->dblkBeneficio->findData(r.value(0).toInt());
        if (i < 0) {
            // A benefit the ordinary list leaves out stays shown as it is.
            ui->dblkBeneficio->addItem(beneficio::NomeBeneficio(db, r.value(0)), r.value(0).toInt());
            i = ui->dblkBeneficio->count() - 1;
        }
        ui->dblkBeneficio->setCurrentIndex(i);
        ui->cmbTipoValor->setCurrentText(r.value(1).toString());
        ui->dbckAgregarSalario->setChecked(verdadeiro(r.value(2)));
        // Stored amounts are shown without positivo(), so a saved discount of 0 appears as "0,00"
        // and is not mistaken for a missing one.
        mostraValor(ui->dbedtCustoEmpresa, Money::fromDatabase(r.value(3)));
        ui->dbmObs->setPlainText(r.value(4).toString());
        mostraValor(ui->dbedtValorDesconto, Money::fromDatabase(r.value(5)));
        mostraValor(ui->dbedtDesconto, Money::fromDatabase(r.value(6)));
        if (!r.value(8).isNull())
            ui->lblDependente->setText(QStringLiteral("Dependente: ") + r.value(8).toString());
    } else {
        // Set before the defaults are proposed, because a benefit with its own TipoValor replaces
        // it.
        ui->cmbTipoValor->setCurrentText(QStringLiteral("Mensal"));
        if (ui->dblkBeneficio->count() > 0) {
            ui->dblkBeneficio->setCurrentIndex(0);
            // Called by hand, since the combo box is not connected yet.
            dblkBeneficioChange();
        }
    }
    // Connected last on purpose: an earlier connection could let a selection made during loading
    // replace the employee's stored amounts with the benefit's defaults.
    connect(ui->dblkBeneficio, &QComboBox::currentIndexChanged, this, [this] { dblkBeneficioChange(); });
    connect(ui->btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header may
// only declare that class.
TfrmBeneficioInserir::~TfrmBeneficioInserir() = default;

void TfrmBeneficioInserir::mostraValor(QLineEdit* campo, const std::optional<Money>& valor)
{
    if (!valor) {
        campo->clear();
        return;
    }
    // Four decimals only where the value has them.
    QString t = valor->format(Money::Decimals, false);
    // Drops trailing zeros but keeps two decimals: "12,5000" becomes "12,50" and "12,3450" becomes
    // "12,345".
    while (t.contains(QLatin1Char(',')) && t.endsWith(QLatin1Char('0')) && t.section(QLatin1Char(','), 1).size() > 2)
        t.chop(1);
    campo->setText(t);
}

void TfrmBeneficioInserir::dblkBeneficioChange()
{
    const QVariant id = ui->dblkBeneficio->currentData();
    // locate() also moves cdsB to the chosen row, which the reads below rely on. A benefit that
    // was added to the list from a stored row may be absent from cdsB; the fields then stay as
    // they are.
    if (!id.isValid() || !cdsB.locate(QStringLiteral("BeneficioID"), id))
        return;
    const auto valor = [this](const char* campo) { return Money::fromDatabase(cdsB.value(QString::fromLatin1(campo))); };
    mostraValor(ui->dbedtDesconto, positivo(valor("Desconto")));
    // Unlike the discounts, a cost of 0 is shown, because the cost is mandatory and 0 is accepted.
    mostraValor(ui->dbedtCustoEmpresa, valor("CustoEmpresa"));
    ui->dbckAgregarSalario->setChecked(verdadeiro(cdsB.value(QStringLiteral("AgregarSalario"))));
    mostraValor(ui->dbedtValorDesconto, positivo(valor("ValorDesconto")));
    const QString tipo = cdsB.value(QStringLiteral("TipoValor")).toString();
    if (!tipo.isEmpty())
        ui->cmbTipoValor->setCurrentText(tipo);
}

// Returns true only with a known value type, a cost of zero or more and exactly one discount,
// which may be 0. The three parameters are overwritten even when the check fails.
bool TfrmBeneficioInserir::verificaCampos(std::optional<Money>& Desconto, std::optional<Money>& ValorDesconto,
                                          std::optional<Money>& CustoEmpresa)
{
    const auto recusa = [this](const QString& texto, QWidget* foco) {
        Mensagem::mostra(QStringLiteral("Atenção"), texto, Icone::Informacao, this);
        if (foco)
            foco->setFocus();
        return false;
    };
    Desconto = Money::parse(ui->dbedtDesconto->text());
    ValorDesconto = Money::parse(ui->dbedtValorDesconto->text());
    CustoEmpresa = Money::parse(ui->dbedtCustoEmpresa->text());
    // Either a percentage or a fixed value: the percentage wins.
    if (Desconto && *Desconto > Money()) {
        ValorDesconto.reset();
        ui->dbedtValorDesconto->clear();
    } else if (ValorDesconto && *ValorDesconto > Money()) {
        Desconto.reset();
        ui->dbedtDesconto->clear();
    }
    const QString tipo = ui->cmbTipoValor->currentText();
    if (tipo != QLatin1String("Mensal") && tipo != QStringLiteral("Diário"))
        return recusa(QStringLiteral("Necessário selecionar um valor válido para tipo de valor."), ui->cmbTipoValor);
    if (Desconto && Desconto->isNegative())
        return recusa(QStringLiteral("Necessário informar desconto maior que zero."), ui->dbedtDesconto);
    if (ValorDesconto && ValorDesconto->isNegative())
        return recusa(QStringLiteral("Necessário informar valor de desconto maior que zero."), ui->dbedtValorDesconto);
    if (!Desconto && !ValorDesconto)
        return recusa(QStringLiteral("Necessário informar uma % de desconto ou um valor de desconto."), nullptr);
    // Negative amounts were refused above and a positive one has already removed the other, so
    // this is reached with 0 in both boxes.
    if (Desconto && ValorDesconto)
        return recusa(QStringLiteral("Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores."), nullptr);
    if (!CustoEmpresa)
        return recusa(QStringLiteral("Necessário informar custo para empresa."), ui->dbedtCustoEmpresa);
    if (CustoEmpresa->isNegative())
        return recusa(QStringLiteral("Necessário informar custo para empresa maior que zero."), ui->dbedtCustoEmpresa);
    return true;
}

void TfrmBeneficioInserir::btnSalvarClick()
{
    std::optional<Money> desconto, valorDesconto, custo;
    if (!verificaCampos(desconto, valorDesconto, custo))
        return;
    beneficio::BeneficioColaborador b;
    b.BeneficioID = ui->dblkBeneficio->currentData().toLongLong();
    b.TipoValor = ui->cmbTipoValor->currentText();
    b.AgregarSalario = ui->dbckAgregarSalario->isChecked();
    b.CustoEmpresa = custo;
    b.Obs = ui->dbmObs->toPlainText();
    b.ValorDesconto = valorDesconto;
    b.Desconto = desconto;
    try {
        // The returned id replaces the old one, so the caller can read it after the dialog closes.
        // If the write throws, the id keeps its value and a new row is still treated as new on the
        // next attempt.
        vColaboradorBeneficioID =
            int(beneficio::GravaBeneficioColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, vColaboradorID, vColaboradorBeneficioID, b));
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    accept();
}

void TfrmBeneficioInserir::btnCancelarClick()
{
    reject();
}
