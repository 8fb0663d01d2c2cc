/*
 * Does all its work in the constructor: takes the server's time, gathers the people of a team or
 * of a list, has their rows calculated and opens the preview over the owner window. The static
 * function turns the finished rows into a band report, with one fixed-height block per person. It
 * calculates no career data; it only formats amounts, fills in missing photos and places the
 * fields. Field names tie the two halves together: the row table defines them and the layout looks
 * them up.
 */
#include "ufrmRelatorioPlanoCarreiraAvanco.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "ImagensPlanoCarreira.h"
#include "uSelecaoRelatorio.h"
#include "platform/Error.h"
#include "platform/report/BandReport.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

using platform::Money;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::RowList;
using platform::report::TextStyle;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

// The body section keeps only a raw pointer to its rows, so the report itself holds them and they
// live as long as it does.
struct RelatorioAvanco : BandReport {
    std::shared_ptr<RowList> linhas;
};

// A missing amount stays blank, which keeps it apart from a real zero.
QString moeda(const std::optional<Money>& m)
{
    return m ? QStringLiteral("R$ ") + m->format() : QString();
}

} // namespace

TfrmRelatorioPlanoCarreiraAvanco::TfrmRelatorioPlanoCarreiraAvanco(QWidget* owner, qint64 EquipeID, const QStringList& ListaColaborador)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmRelatorioPlanoCarreiraAvanco"));
    // Without the data module nothing is printed: previa() stays null and DataHoraOficial invalid.
    if (!dm)
        return;
    // Messages and the preview get the owner as parent, because this dialog itself is not shown.
    ExecutaComAviso(owner, [&] {
        // Read once, before the queries, so that the times of all the rows are counted to the same
        // instant.
        DataHoraOficial = dm->DataHoraServidor();
        auto& db = dm->sqlConnMSSQL();
        const QImage logo = CarregaLogotipoEmpresaOuNenhum(owner);
        // Repeated ids collapse into one, and text that is not a number becomes 0.
        QSet<qint64> lista;
        for (const QString& id : ListaColaborador)
            lista.insert(id.toLongLong());
        QString equipe;
        QList<carreira::LinhaAvanco> linhas;
        {
            // The wait cursor covers the queries and the calculation, and ends with this block,
            // before a message or the preview appears.
            platform::ui::CursorGuard ampulheta;
            // For a list of people the text stays null, and the header receives no team line.
            if (EquipeID > 0)
                equipe = QStringLiteral("Equipe: ") + carreira::NomeEquipe(db, dm->EmpresaID, EquipeID);
            const auto pessoas = carreira::PessoasDoAvanco(db, dm->EmpresaID, EquipeID, lista);
            linhas = carreira::LinhasAvanco(db, dm->EmpresaID, pessoas, DataHoraOficial);
        }
        if (linhas.isEmpty()) {
            Mensagem::mostra(QStringLiteral("Atenção"),
                             QStringLiteral("Impossível gerar relatório, pois nenhum membro da equipe selecionada está incluso em um "
                                            "plano de carreira."),
                             Icone::Informacao, owner);
            return;
        }
        // The report is a temporary that ends with this statement; the preview window is followed
        // through a QPointer.
        m_previa = platform::report::preview(*rpPlanoCarreiraAvanco(linhas, logo, equipe), owner);
    });
}

TfrmRelatorioPlanoCarreiraAvanco::~TfrmRelatorioPlanoCarreiraAvanco() = default;

std::unique_ptr<platform::report::Report> TfrmRelatorioPlanoCarreiraAvanco::rpPlanoCarreiraAvanco(
    const QList<carreira::LinhaAvanco>& Linhas, const QImage& Logo, const QString& Equipe)
{
    auto r = std::make_unique<RelatorioAvanco>();
    r->title = QStringLiteral("Análise de Plano de Carreira");
    const double w = r->bodyWidth();
    r->pageHeader = BandReport::logoHeader(Logo, QStringLiteral("Análise de Plano de Carreira"), w, Equipe);
    r->pageFooter = BandReport::standardFooter(w);
    r->params.insert(QStringLiteral("Equipe"), Equipe);

    // Names and values are matched by position: the twelfth name, calcSituacao, takes the twelfth
    // value, l.Situacao. A new field must go in at the same place in both lists. The odd capitals
    // of PLanoCarreira are repeated in the layout below and must stay equal there.
    const QStringList campos{QStringLiteral("Nome"), QStringLiteral("Cargo"), QStringLiteral("calcTempoCargo"),
                             QStringLiteral("calcTempoEmpresa"), QStringLiteral("PLanoCarreira"), QStringLiteral("Salario"),
                             QStringLiteral("calcReajusteDisp"), QStringLiteral("calcNovoSalario"), QStringLiteral("calcNovoPlanoCarreira"),
                             QStringLiteral("calcNovoTempoNecessario"), QStringLiteral("calcNovoSalarioMin"), QStringLiteral("calcSituacao"),
                             QStringLiteral("calcTempoNecessarioReal"), QStringLiteral("calcNovoSalarioMax"),
                             QStringLiteral("calcStatusSituacao"), QStringLiteral("Foto")};
    QList<QVariantList> dados;
    dados.reserve(Linhas.size());
    for (const carreira::LinhaAvanco& l : Linhas) {
        // Empty or unreadable photo bytes give a null image; the default picture then takes its
        // place in the row.
        const QImage foto = QImage::fromData(l.Pessoa.Foto);
        dados << QVariantList{l.Pessoa.Nome, l.Pessoa.Cargo, l.TempoCargo, l.TempoEmpresa, l.Pessoa.PlanoCarreira,
                              moeda(l.Pessoa.Salario), l.ReajusteDisp, moeda(l.NovoSalario), l.NovoPlanoCarreira,
                              l.NovoTempoNecessario, l.NovoSalarioMin, l.Situacao, l.TempoNecessarioReal, l.NovoSalarioMax,
                              l.StatusSituacao, foto.isNull() ? FotoPadraoPlanoCarreira() : foto};
    }
    r->linhas = std::make_shared<RowList>(campos, dados);

    const Font titulo = arialBold(11);
    const Font rotulo = arialBold(7);
    const Font valor = arial(8);
    r->reportTitle.height = 0.9;
    r->reportTitle.text({0, 0.1, w, 0.6}, QStringLiteral("Listagem de Colaborador Incluso em um Plano de Carreira"), TextStyle(titulo));

    platform::report::Section& s = r->body;
    // The pointer stays valid because r->linhas shares ownership of the rows.
    s.source = r->linhas.get();
    s.keepRowTogether = true;
    Band& d = s.detail;
    // Room for the four lines: the last value ends at 3.2 + 0.45 = 3.65, the separator is at 3.8
    // and the band closes at 3.9.
    d.height = 3.9;
    // The picture is read from the current row at print time, so one element serves each person.
    d.image({0, 0.2, 2.4, 2.9}, [](const Context& c) { return c.value(QStringLiteral("Foto")).value<QImage>(); });
    // Four columns; the lines of the next level give the first two columns to one wide cell.
    const double x0 = 2.7;
    const double col = (w - x0) / 4.0;
    // Places a caption with its value under it, 'largura' columns wide. With w = 18.7 a column is
    // 4.0, so par(2, 0, 2, ...) puts the caption at x 2.7 and y 1.95, 7.85 wide, and the value at
    // y 2.30. 'recuo' moves only the value to the right and narrows it by as much, so its right
    // edge stays in place.
    const auto par = [&](int linha, int coluna, int largura, const QString& legenda, const QString& campo, double recuo = 0) {
        const double x = x0 + coluna * col;
        const double y = 0.15 + linha * 0.9;
        d.text({x, y, col * largura - 0.15, 0.35}, legenda, TextStyle(rotulo));
        d.field({x + recuo, y + 0.35, col * largura - 0.15 - recuo, 0.45}, campo, TextStyle(valor));
    };
    par(0, 0, 1, QStringLiteral("Nome"), QStringLiteral("Nome"));
    par(0, 1, 1, QStringLiteral("Cargo Atual"), QStringLiteral("Cargo"));
    par(0, 2, 1, QStringLiteral("Tempo de Cargo"), QStringLiteral("calcTempoCargo"));
    par(0, 3, 1, QStringLiteral("Tempo de Empresa"), QStringLiteral("calcTempoEmpresa"));
    par(1, 0, 1, QStringLiteral("Plano de Carreira Atual"), QStringLiteral("PLanoCarreira"));
    par(1, 1, 1, QStringLiteral("Salário Atual"), QStringLiteral("Salario"));
    par(1, 2, 1, QStringLiteral("Reajuste Máx. Disponível"), QStringLiteral("calcReajusteDisp"));
    par(1, 3, 1, QStringLiteral("Salário com Reajuste"), QStringLiteral("calcNovoSalario"));
    par(2, 0, 2, QStringLiteral("Novo Plano de Carreira"), QStringLiteral("calcNovoPlanoCarreira"));
    par(2, 2, 1, QStringLiteral("Tempo Necessário"), QStringLiteral("calcNovoTempoNecessario"));
    par(2, 3, 1, QStringLiteral("Novo Salário Mín."), QStringLiteral("calcNovoSalarioMin"));
    // The indent of 0.55 makes room for the mark, which is 0.45 wide and stands at the start of
    // this cell.
    par(3, 0, 2, QStringLiteral("Situação"), QStringLiteral("calcSituacao"), 0.55);
    par(3, 2, 1, QStringLiteral("Tempo Real"), QStringLiteral("calcTempoNecessarioReal"));
    par(3, 3, 1, QStringLiteral("Novo Salário Máx."), QStringLiteral("calcNovoSalarioMax"));
    // Same height as the value of the fourth line: 0.15 + 2.7 + 0.35 = 3.2.
    const QRectF marca{x0, 0.15 + 3 * 0.9 + 0.35, 0.45, 0.45};
    const auto habilitado = [](const Context& c) { return c.value(QStringLiteral("calcStatusSituacao")).toBool(); };
    d.image(marca, SimPlanoCarreira());
    // The condition belongs to the image added just before it, so each pair must stay together.
    // The two conditions are opposites, so exactly one mark prints for each person.
    d.onlyIf(habilitado);
    d.image(marca, NaoPlanoCarreira());
    d.onlyIf([habilitado](const Context& c) { return !habilitado(c); });
    d.line({0, 3.8}, {w, 3.8}, 0.3, QColor(0x99, 0x99, 0x99));
    return r;
}
