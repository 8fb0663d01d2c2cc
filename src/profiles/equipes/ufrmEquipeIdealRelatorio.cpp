#include "profiles/equipes/ufrmEquipeIdealRelatorio.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"
#include "platform/report/Logo.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include "profiles/equipes/uEquipes.h"

#include <QWidget>

TfrmEquipeIdealRelatorio* frmEquipeIdealRelatorio = nullptr;

using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::RowList;
using platform::report::TextStyle;
using platform::ui::Mensagem;

namespace {

// A band report that keeps the rows it prints.
struct RelatorioEquipeIdeal : BandReport {
    std::shared_ptr<RowList> funcoes;
    QHash<int, std::shared_ptr<QList<QVariantList>>> aptos;
};

constexpr int kNomeMaximo = 50;

} // namespace

TfrmEquipeIdealRelatorio::TfrmEquipeIdealRelatorio(QWidget* AOwner, qint64 EquipeID) : QObject(AOwner)
{
    if (!dm)
        return;
    platform::ui::CursorGuard ampulheta;
    try {
        auto& db = dm->sqlConnMSSQL();
        const qint64 empresa = dm->EmpresaID;
        const std::optional<QString> equipe = NomeEquipe(db, empresa, EquipeID);
        if (!equipe)
            throw platform::Error(QStringLiteral("A equipe selecionada não foi encontrada."));
        const std::optional<VinculoEquipeIdeal> vinculo = VinculoDaEquipe(db, empresa, EquipeID);
        if (!vinculo)
            throw platform::Error(QStringLiteral("A equipe selecionada não possui nenhuma equipe ideal vínculada."));
        Dados d;
        d.Equipe = *equipe;
        d.QtdMembros = int(MembrosDaEquipe(db, empresa, EquipeID).size());
        d.EquipeIdeal = vinculo->Titulo;
        d.Funcoes = ProcessaEquipeIdeal(db, empresa, EquipeID, FuncoesEquipeIdeal(db, empresa, vinculo->EquipeIdealID));
        const QImage logo = CarregaLogotipoEmpresaOuNenhum(AOwner);
        const auto relatorio = rvpEquipeIdeal(d, logo);
        m_previa = platform::report::preview(*relatorio, AOwner);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, AOwner);
    }
}

TfrmEquipeIdealRelatorio::~TfrmEquipeIdealRelatorio() = default;

std::unique_ptr<platform::report::Report> TfrmEquipeIdealRelatorio::rvpEquipeIdeal(const Dados& Dados, const QImage& Logo)
{
    auto r = std::make_unique<RelatorioEquipeIdeal>();
    r->title = QStringLiteral("Equipe Ideal");
    const double w = r->bodyWidth();
    const Font normal = arial(10);
    const Font negrito = normal.withBold();
    r->pageHeader = BandReport::logoHeader(Logo, QStringLiteral("Equipe Ideal"), w);

    // The team block.
    Band& cab = r->reportTitle;
    cab.height = 2.0;
    cab.text({0, 0.1, 2.0, 0.5}, QStringLiteral("Equipe:"), TextStyle(negrito));
    cab.text({2.1, 0.1, w - 2.1, 0.5}, Dados.Equipe, TextStyle(normal));
    cab.text({0, 0.7, 3.6, 0.5}, QStringLiteral("Qtd. de Membros:"), TextStyle(negrito));
    cab.text({3.7, 0.7, 3.0, 0.5}, QString::number(Dados.QtdMembros), TextStyle(normal));
    cab.text({0, 1.3, 2.8, 0.5}, QStringLiteral("Equipe Ideal:"), TextStyle(negrito));
    cab.text({2.9, 1.3, w - 2.9, 0.5}, Dados.EquipeIdeal, TextStyle(normal));

    QList<QVariantList> funcoes;
    for (const ResultadoFuncaoIdeal& f : Dados.Funcoes) {
        funcoes << QVariantList{f.Funcao.EquipeIdealPerfilID, f.Funcao.Area, f.Funcao.Qtd, f.Encontrados(), f.Exercida};
        auto linhas = std::make_shared<QList<QVariantList>>();
        for (const MembroApto& m : f.Aptos)
            linhas->append({m.Nome.left(kNomeMaximo), TextoCompatibilidadeIdeal(m.Pontuacao)});
        r->aptos.insert(f.Funcao.EquipeIdealPerfilID, linhas);
    }
    r->funcoes = std::make_shared<RowList>(QStringList{QStringLiteral("EquipeIdealPerfilID"), QStringLiteral("Area"),
                                                       QStringLiteral("QtdIdeal"), QStringLiteral("QtdEncontrada"),
                                                       QStringLiteral("Rodape")},
                                           funcoes);
    r->body.source = r->funcoes.get();
    r->body.keepRowTogether = true;

    // Per function: its heading and column titles…
    const double xCompat = w - 4.0;
    Band& det = r->body.detail;
    det.height = 1.3;
    det.line({0, 0.15}, {w, 0.15}, 0.8);
    det.text({0, 0.25, 1.3, 0.5}, QStringLiteral("Área:"), TextStyle(negrito));
    det.field({1.4, 0.25, w - 1.4, 0.5}, QStringLiteral("Area"), TextStyle(negrito));
    det.text({0.5, 0.8, xCompat - 0.7, 0.45}, QStringLiteral("Colaborador"), TextStyle(negrito.withSize(9)));
    det.text({xCompat, 0.8, 4.0, 0.45}, QStringLiteral("Compatibilidade"), TextStyle(negrito.withSize(9), Qt::AlignRight | Qt::AlignVCenter));

    // … the members who fit it…
    RelatorioEquipeIdeal* rel = r.get();
    platform::report::Section& membros = r->body.addChild();
    membros.rows = [rel](const Context& c) -> std::unique_ptr<platform::report::RowSource> {
        const auto linhas = rel->aptos.value(c.value(QStringLiteral("EquipeIdealPerfilID")).toInt());
        return std::make_unique<RowList>(QStringList{QStringLiteral("Nome"), QStringLiteral("Compatibilidade")},
                                         linhas ? *linhas : QList<QVariantList>());
    };
    membros.detail.height = 0.5;
    membros.detail.field({0.5, 0, xCompat - 0.7, 0.45}, QStringLiteral("Nome"), TextStyle(normal.withSize(9)));
    membros.detail.field({xCompat, 0, 4.0, 0.45}, QStringLiteral("Compatibilidade"),
                         TextStyle(normal.withSize(9), Qt::AlignRight | Qt::AlignVCenter));

    // … and, when any member holds it, the quantities.
    membros.printWhenEmpty = true;
    Band& rod = membros.footer;
    rod.height = 0.7;
    rod.printWhen = [](const Context& c) { return c.value(QStringLiteral("Rodape")).toBool(); };
    rod.text({0.5, 0.15, 2.3, 0.5}, QStringLiteral("Qtd. Ideal:"), TextStyle(negrito.withSize(9)));
    rod.field({2.9, 0.15, 2.0, 0.5}, QStringLiteral("QtdIdeal"), TextStyle(normal.withSize(9)));
    rod.text({5.5, 0.15, 3.3, 0.5}, QStringLiteral("Qtd. Encontrado:"), TextStyle(negrito.withSize(9)));
    const QRectF encontrado{8.9, 0.15, 2.0, 0.5};
    const auto compara = [](const Context& c) {
        const int ideal = c.value(QStringLiteral("QtdIdeal")).toInt();
        const int achado = c.value(QStringLiteral("QtdEncontrada")).toInt();
        return achado < ideal ? -1 : achado > ideal ? 1 : 0;
    };
    const std::pair<int, QColor> cores[] = {{-1, Qt::red}, {1, Qt::blue}, {0, QColor(0x00, 0x80, 0x00)}};
    for (const auto& [sinal, cor] : cores) {
        rod.field(encontrado, QStringLiteral("QtdEncontrada"), TextStyle(negrito.withSize(9).withColor(cor)));
        rod.onlyIf([compara, sinal](const Context& c) { return compara(c) == sinal; });
    }

    r->pageFooter = BandReport::standardFooter(w);
    return r;
}
