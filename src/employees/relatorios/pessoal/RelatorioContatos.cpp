/*
 * Reads the contact data of a company's hired people and lays it out as a printable band report.
 * Carrega does the database work and returns plain values already in name order. Relatorio takes
 * those values only, turns each person into one row of a RowList and describes the page header,
 * column header, detail and summary bands around it. The bands take row values by field name and
 * the total through a report parameter, so the names given to the RowList and those used in the
 * bands must stay equal.
 */
#include "RelatorioContatos.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "employees/relatorios/RelatoriosPessoal.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"

#include <QSqlRecord>

#include <algorithm>

using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::RowList;
using platform::report::TextStyle;

namespace contatos {

namespace {

// Used both as the report's title and in the page header, so the two cannot differ.
const QString kTituloRelatorioContatos = QStringLiteral("Contatos");

// Owns the rows it prints: body.source gets only the raw pointer from fonte.get(), so the row list
// has to live as long as the report that is returned.
struct RelatorioContatos : BandReport {
    std::unique_ptr<RowList> fonte;
};

} // namespace

std::vector<Contato> Carrega(platform::db::Database& db, qint64 EmpresaID)
{
    std::vector<Contato> out;
    // The columns are read by position, 0 to 4, so a change in the select list must be repeated in
    // the push_back. The text written here has no company filter of its own; EmpresaID is bound
    // for the condition appended by CondicaoSituacao.
    for (const QSqlRecord& r : db.records(QStringLiteral("select C.Nome, C.Telefone, C.Celular, C.Email, C.Foto from Colaborador C where ")
                                              + CondicaoSituacao(SituacaoColaborador::Contratados),
                                          {{QStringLiteral("EmpresaID"), EmpresaID}}))
        out.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                       r.value(4).toByteArray()});
    // The query has no "order by", so the name order comes from here alone; people whose names
    // compare equal keep the order in which the database returned them.
    std::stable_sort(out.begin(), out.end(), [](const Contato& a, const Contato& b) { return relatoriospessoal::MenorNome(a.Nome, b.Nome); });
    return out;
}

std::unique_ptr<platform::report::Report> Relatorio(const std::vector<Contato>& pessoas, bool comFoto, const QImage& logo)
{
    QList<QVariantList> linhas;
    for (const Contato& c : pessoas) {
        QImage foto;
        if (comFoto) {
            // The name goes along with the bytes, and a null result is replaced by the default
            // picture.
            foto = relatoriospessoal::DecodificaFoto(c.Foto, c.Nome);
            if (foto.isNull())
                foto = relatoriospessoal::FotoPadrao();
        }
        // Without photos a null image still fills the fifth place, so each row has as many values
        // as the RowList has field names.
        linhas << QVariantList{c.Nome, c.Telefone, c.Celular, c.Email, foto};
    }
    auto r = std::make_unique<RelatorioContatos>();
    r->title = kTituloRelatorioContatos;
    const double w = r->bodyWidth();
    r->pageHeader = relatoriospessoal::Cabecalho(logo, kTituloRelatorioContatos, w);
    r->pageFooter = BandReport::standardFooter(w);
    r->params.insert(QStringLiteral("Total"), int(pessoas.size()));
    r->fonte = std::make_unique<RowList>(QStringList{QStringLiteral("Nome"), QStringLiteral("Telefone"), QStringLiteral("Celular"),
                                                     QStringLiteral("Email"), QStringLiteral("Foto")},
                                         linhas);
    r->body.source = r->fonte.get();

    const Font normal = arial(9);
    const Font negrito = normal.withBold();
    // Number, photo (only with photos), name, telephone, mobile, e-mail.
    const double xFoto = 1.0, lFoto = comFoto ? 2.0 : 0.0;
    // With photos xNome is 1.0 + 2.0 + 0.3 = 3.3, xTel 8.9, xCel 12.0 and xMail 15.1; without them
    // 1.0, 7.6, 10.7 and 13.8. The e-mail takes what is left up to the body width.
    const double xNome = xFoto + lFoto + (comFoto ? 0.3 : 0.0);
    const double xTel = xNome + (comFoto ? 5.6 : 6.6), xCel = xTel + 3.1, xMail = xCel + 3.1;
    const double altura = comFoto ? 2.4 : 0.55;
    Band& cab = r->body.columnHeader;
    cab.height = 0.65;
    if (comFoto)
        cab.text({xFoto, 0.05, lFoto, 0.5}, QStringLiteral("Foto"), TextStyle(negrito));
    cab.text({xNome, 0.05, xTel - xNome - 0.2, 0.5}, QStringLiteral("Nome"), TextStyle(negrito));
    cab.text({xTel, 0.05, 2.9, 0.5}, QStringLiteral("Telefone"), TextStyle(negrito));
    cab.text({xCel, 0.05, 2.9, 0.5}, QStringLiteral("Celular"), TextStyle(negrito));
    cab.text({xMail, 0.05, w - xMail, 0.5}, QStringLiteral("E-mail"), TextStyle(negrito));
    cab.line({0, 0.62}, {w, 0.62});

    Band& det = r->body.detail;
    det.height = altura;
    // Centres a text 0.45 high in the row: 0.975 from the top in a photo row of 2.4, 0.05 in a
    // plain row of 0.55.
    const double yTexto = (altura - 0.45) / 2;
    det.value({0, yTexto, 0.9, 0.45}, [](const Context& c) { return c.rowNumber(); }, TextStyle(normal, Qt::AlignRight | Qt::AlignVCenter));
    if (comFoto)
        det.image({xFoto, 0.15, lFoto, altura - 0.3}, [](const Context& c) { return c.value(QStringLiteral("Foto")).value<QImage>(); });
    det.field({xNome, yTexto, xTel - xNome - 0.2, 0.45}, QStringLiteral("Nome"), TextStyle(normal));
    det.field({xTel, yTexto, 2.9, 0.45}, QStringLiteral("Telefone"), TextStyle(normal));
    det.field({xCel, yTexto, 2.9, 0.45}, QStringLiteral("Celular"), TextStyle(normal));
    det.field({xMail, yTexto, w - xMail, 0.45}, QStringLiteral("Email"), TextStyle(normal));
    // Drawn 0.02 above the lower edge, so that the rule stays inside its own row.
    det.line({0, altura - 0.02}, {w, altura - 0.02}, 0.3, Qt::lightGray);

    Band& s = r->summary;
    s.height = 0.8;
    s.text({0, 0.2, 1.2, 0.5}, QStringLiteral("Total: "), TextStyle(negrito));
    // Reads the parameter stored above from pessoas.size(), so an empty list gives 0.
    s.value({1.2, 0.2, 3, 0.5}, [](const Context& c) { return c.param(QStringLiteral("Total")); }, TextStyle(normal));
    return r;
}

} // namespace contatos
