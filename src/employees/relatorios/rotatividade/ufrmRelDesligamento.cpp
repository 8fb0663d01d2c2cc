#include "ufrmRelDesligamento.h"

#include "core/UtilsRelatorio.h"
#include "platform/Error.h"
#include "platform/report/Canvas.h"
#include "platform/report/Font.h"

using platform::report::Canvas;
using platform::report::DrawnReport;
using platform::report::Orientation;

TfrmRelDesligamento* frmRelDesligamento = nullptr;

const QList<QStringList>& TfrmRelDesligamento::Questoes()
{
    static const QList<QStringList> questoes = {
        {QStringLiteral("1 - Quais os motivos que o fizeram pedir demissão (caso o desligamento seja voluntário)?")},
        {QStringLiteral("2 - Que imagem da empresa você levará ao se desligar de suas atividades?")},
        {QStringLiteral("3 - A empresa ofereceu as oportunidades necessárias ao seu desenvolvimento profissional?")},
        {QStringLiteral("4 - Houve algum fator específico que dificultou a ascensão da sua carreira em nossa organização?")},
        {QStringLiteral("5 - Qual sua opinião sobre o nosso ambiente físico?")},
        {QStringLiteral("6 - Você tem alguma sugestão para a empresa melhorar as instalações físicas?")},
        {QStringLiteral("7 - Como você vê a sua relação com seu ex-gestor, no período em que atuaram juntos?")},
        {QStringLiteral("8 - Como foi o seu relacionamento com os ex-colegas de trabalho do seu departamento?")},
        {QStringLiteral("9 - Durante sua permanência na empresa, que pontuação de \"zero a dez\" você daria aos demais "),
         QStringLiteral("setores da organização? Por que você escolheu essa nota?")},
        {QStringLiteral("10 - Dos programas desenvolvidos pela organização, qual o que mais atendeu suas expectativas e "),
         QStringLiteral("qual o que precisa ser revisto?")},
        {QStringLiteral("11 - Qual a sua opinião em relação aos nossos canais de comunicação interna?")},
        {QStringLiteral("12 - Em que podemos melhorar, para que os funcionários fiquem bem informados sobre assuntos "),
         QStringLiteral("relacionados à empresa?")},
        {QStringLiteral("13 - Você tem algum comentário a fazer sobre o trabalho desenvolvido pela área de Recursos "),
         QStringLiteral("Humanos?")},
        {QStringLiteral("14 - Você voltaria a trabalhar conosco? Por quê?")},
        {QStringLiteral("15 - Gostaria de dizer algo a mais, sobre qualquer assunto referente ou não à empresa, antes de "),
         QStringLiteral("terminarmos nossa conversa?")},
    };
    return questoes;
}

std::unique_ptr<platform::report::Report> TfrmRelDesligamento::Relatorio(const QImage& Logo)
{
    auto r = std::make_unique<DrawnReport>(Orientation::Portrait, [Logo](Canvas& c) {
        useStandardHeaderFooter(c, Logo);
        c.onHeader = [Logo](Canvas& c) {
            ImprimeCabecalhoRelatorio(c, Logo);
            c.setFont(QStringLiteral("Segoe UI Light"), 18, true);
            c.newLine(2);
            c.printCentered(QStringLiteral("Entrevista de Desligamento"));
            c.newLine(3);
        };
        // One column 1.5 cm from the left edge, as wide as the page less 3 cm; a question
        // too long for it goes on to the next line instead of leaving the page.
        const double x = 1.5;
        const double largura = c.pageWidth() - 3.0;
        c.begin();
        c.setFont(QStringLiteral("Segoe UI"), 12);
        c.newLine();
        for (const QStringList& questao : Questoes()) {
            // A question in two pieces prints its second piece on the next line; when the
            // first piece does not fit the column, the whole question wraps as one text,
            // so that no word is left alone on a line.
            if (questao.size() > 1 && platform::report::textWidth(c.font(), questao.first().trimmed()) > largura)
                c.paragraph(x, largura, questao.join(QString()).simplified(), Qt::AlignLeft);
            else
                for (const QString& linha : questao)
                    c.paragraph(x, largura, linha.trimmed(), Qt::AlignLeft);
            c.newLine();
        }
    });
    r->title = QStringLiteral("Entrevista de Desligamento");
    return r;
}

TfrmRelDesligamento::TfrmRelDesligamento(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmRelDesligamento"));
    // Without a logo it prints without the picture (the preview says so).
    const QImage logo = CarregaLogotipoEmpresa(owner);
    m_previa = platform::report::preview(*Relatorio(logo), owner);
}

TfrmRelDesligamento::~TfrmRelDesligamento() = default;
