#include "core/empresa/uRelatorioEmpresa.h"

#include "core/empresa/uCampoCNPJ.h"

#include <QImage>

using namespace platform::report;

RelatorioEmpresa::RelatorioEmpresa(const DadosRelatorioEmpresa& Dados)
{
    title = QStringLiteral("Relatório da Empresa");
    BandReport& r = m_relatorio;
    r.title = QStringLiteral("Relatório Resumo da Empresa");
    const double largura = r.bodyWidth();
    const Font normal = arial(10);
    const Font negrito = normal.withBold();
    const Font bloco = arialBold(11);

    // The logo (when there is one) and the trade name, centred.
    QImage logo;
    if (!Dados.Logotipo.isEmpty())
        logo.loadFromData(Dados.Logotipo);
    double y = 0;
    if (!logo.isNull()) {
        r.pageHeader.image(QRectF(largura / 2 - 3.5, 0, 7.0, 1.7), logo, true);
        y = 1.8;
    }
    r.pageHeader.text(QRectF(0, y, largura, 0.8), Dados.NomeFantasia,
                      TextStyle(arialBold(14), Qt::AlignHCenter | Qt::AlignVCenter));
    r.pageHeader.line(QPointF(0, y + 0.95), QPointF(largura, y + 0.95), 1.5);
    r.pageHeader.height = y + 1.1;

    // The three blocks: a title, then label and value on each line.
    Band& blocos = r.reportTitle;
    double linha = 0.2;
    const auto titulo = [&](const QString& texto) {
        blocos.text(QRectF(0, linha, largura, 0.6), texto, TextStyle(bloco));
        linha += 0.65;
    };
    const auto campo = [&](const QString& rotulo, const QString& valor) {
        blocos.text(QRectF(0.5, linha, 3.0, 0.5), rotulo, TextStyle(negrito));
        blocos.text(QRectF(3.5, linha, largura - 3.5, 0.5), valor, TextStyle(normal));
        linha += 0.5;
    };
    titulo(QStringLiteral("Detalhes:"));
    campo(QStringLiteral("Empresa:"), Dados.RazaoSocial);
    campo(QStringLiteral("CNPJ:"), FormataCNPJ(Dados.CNPJ));
    campo(QStringLiteral("Web Site:"), Dados.WebSite);
    linha += 0.3;
    titulo(QStringLiteral("Localização:"));
    campo(QStringLiteral("Endereço:"), Dados.Endereco);
    campo(QStringLiteral("Número:"), Dados.Numero);
    campo(QStringLiteral("Bairro:"), Dados.Bairro);
    campo(QStringLiteral("CEP:"), Dados.CEP);
    campo(QStringLiteral("Cidade:"), Dados.Cidade);
    campo(QStringLiteral("Estado:"), Dados.Estado);
    linha += 0.3;
    titulo(QStringLiteral("Contato:"));
    campo(QStringLiteral("Nome:"), Dados.Contato);
    campo(QStringLiteral("E-mail:"), Dados.Email);
    campo(QStringLiteral("Telefone:"), Dados.Telefone);
    linha += 0.3;
    titulo(QStringLiteral("Banco(s) da Empresa:"));
    blocos.height = linha;

    // One line per account under the three headings, repeated on every page.
    QList<QVariantList> linhas;
    for (const auto& c : Dados.Contas)
        linhas.append({c.Banco, c.Agencia, c.ContaCorrente});
    m_contas = std::make_unique<RowList>(QStringList{QStringLiteral("lkBanco"), QStringLiteral("Agencia"),
                                                     QStringLiteral("ContaCorrente")},
                                         linhas);
    r.body.source = m_contas.get();
    r.body.printWhenEmpty = true;
    r.body.columnHeader.height = 0.6;
    r.body.columnHeader.text(QRectF(0.5, 0, 10.0, 0.55), QStringLiteral("Nome do Banco"), TextStyle(negrito))
        .text(QRectF(10.7, 0, 3.5, 0.55), QStringLiteral("Agência"), TextStyle(negrito))
        .text(QRectF(14.4, 0, largura - 14.4, 0.55), QStringLiteral("Conta"), TextStyle(negrito))
        .line(QPointF(0.5, 0.58), QPointF(largura, 0.58), 0.5);
    r.body.detail.height = 0.5;
    r.body.detail.field(QRectF(0.5, 0, 10.0, 0.5), QStringLiteral("lkBanco"), TextStyle(normal))
        .field(QRectF(10.7, 0, 3.5, 0.5), QStringLiteral("Agencia"), TextStyle(normal))
        .field(QRectF(14.4, 0, largura - 14.4, 0.5), QStringLiteral("ContaCorrente"), TextStyle(normal));
    r.pageFooter = BandReport::standardFooter(largura);
}

RelatorioEmpresa::~RelatorioEmpresa() = default;

Document RelatorioEmpresa::generate(const Progress& progress) const
{
    Document d = m_relatorio.generate(progress);
    d.setTitle(title);
    return d;
}
