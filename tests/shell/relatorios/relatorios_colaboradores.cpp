// The employee subsystem's reports in the layout sweep.
#include "Varredura.h"

#include "employees/ocorrencias/ufrmRelatorioOcorrenciaIndicadores.h"
#include "employees/ocorrencias/ufrmRelatorioOcorrenciasData.h"
#include "employees/ocorrencias/ufrmRelatorioOcorrenciasSelecionadas.h"
#include "employees/ocorrencias/ufrmRelatorioOcorrenciasSelecionadasOcorrencia.h"
#include "employees/relatorios/pessoal/ufrmLocalTrabalhoRelatorio.h"
#include "employees/relatorios/rotatividade/ufrmRelDesligamento.h"
#include "employees/reajuste/ufrmReajusteSalarial.h"
#include "platform/report/BandReport.h"
#include "platform/ui/Mensagem.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace kvtest {

namespace {

struct OcorrenciasEscritas {
    QList<qint64> tipos, pessoas;
};

// Four types and two people, each pair with two occurrences in two months: long texts,
// remarks and responsible users with a long nickname or only a name, every other one
// validated and with a reminder; or short texts (they are required) and remarks, users
// and every other date empty.
OcorrenciasEscritas ocorrencias(Varredura& v)
{
    auto& db = v.banco();
    OcorrenciasEscritas o;
    o.pessoas = {v.pessoaContratada(), v.outraContratada()};
    for (int t = 1; t <= 4; ++t)
        o.tipos << db.insertReturningId(QStringLiteral("ColaboradorOcorrenciaTipo"), QStringLiteral("ColaboradorOcorrenciaTipoID"),
                                        {{"EmpresaID", v.empresaSessao()},
                                         {"Tipo", v.vazios() ? QStringLiteral("T%1").arg(t) : v.texto(100, QStringLiteral("TIPO %1 ").arg(t))},
                                         {"Padrao", 0}});
    QVariantList usuarios{QVariant(QMetaType(QMetaType::Int))};
    if (!v.vazios()) {
        db.execute(QStringLiteral("UPDATE Colaborador SET Apelido = :a WHERE ColaboradorID = :c"),
                   {{"a", v.nome(150, QStringLiteral("Apelido "))}, {"c", v.outraContratada()}});
        usuarios = {db.insertReturningId(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
                                         {{"EmpresaID", v.empresaSessao()}, {"ColaboradorID", v.outraContratada()},
                                          {"Nome", v.nome(150, QStringLiteral("Responsável "))},
                                          {"Email", QStringLiteral("responsavel@kavelta.com.br")}, {"Ativo", 1}}),
                    db.insertReturningId(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
                                         {{"EmpresaID", v.empresaSessao()},
                                          {"Nome", v.nome(150, QStringLiteral("Wilhelmina"))},
                                          {"Email", QStringLiteral("sem.apelido@kavelta.com.br")}, {"Ativo", 1}})};
    }
    int n = 0;
    for (qint64 pessoa : o.pessoas)
        for (qint64 tipo : o.tipos)
            for (int i = 0; i < 2; ++i, ++n) {
                const QDate dia(2026, 3 + i % 2, 2 + n);
                db.insertReturningId(QStringLiteral("ColaboradorOcorrencia"), QStringLiteral("ColaboradorOcorrenciaID"),
                                     {{"ColaboradorID", pessoa},
                                      {"ColaboradorOcorrenciaTipoID", tipo},
                                      {"UsuarioID", usuarios.at(n % usuarios.size())},
                                      {"Ocorrencia", v.vazios() ? QString::number(n) : v.texto(150, QStringLiteral("OCORRÊNCIA %1 ").arg(n))},
                                      {"DataOcorrencia", n % 2 ? QVariant(dia) : QVariant(v.data(dia))},
                                      {"Validado", n % 2},
                                      {"AviseMe", (n / 2) % 2},
                                      {"Obs", v.texto(150, QStringLiteral("OBSERVAÇÃO "))}});
            }
    return o;
}

// Every occurrence, dated or not, all of them listed.
template <class Form>
platform::report::Document agrupadas(Varredura& v)
{
    const OcorrenciasEscritas o = ocorrencias(v);
    platform::ui::MensagemScript mensagens; // a box a report shows is recorded, never shown
    Form f(nullptr, 0, true, QDate(), QDate(), o.tipos, o.pessoas, 0, 0);
    return paginas(f.previa());
}

// A portrait photo, JPEG as Colaborador.Foto keeps it.
QByteArray foto()
{
    QImage i(300, 400, QImage::Format_RGB32);
    i.fill(QColor(90, 120, 160));
    QPainter(&i).fillRect(60, 40, 180, 200, QColor(230, 200, 170));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    i.save(&buffer, "JPEG", 80);
    return bytes;
}

// Two places of long titles; the person has three periods at each, the other person three
// at the first, with long remarks and the first one still open; the other person's branch
// has a long name and the person a photo. Or titles, remarks, dates and photo empty.
qint64 locais(Varredura& v)
{
    auto& db = v.banco();
    if (!v.vazios()) {
        db.execute(QStringLiteral("UPDATE Empresa SET NomeFantasia = :n WHERE EmpresaID = :e"),
                   {{"n", v.texto(120, QStringLiteral("FILIAL "))}, {"e", v.filialSessao()}});
        db.execute(QStringLiteral("UPDATE Colaborador SET Foto = :f WHERE ColaboradorID = :c"),
                   {{"f", foto()}, {"c", v.pessoaContratada()}});
    }
    QList<qint64> lugares;
    for (int l = 1; l <= 2; ++l)
        lugares << db.insertReturningId(QStringLiteral("LocalTrabalho"), QStringLiteral("LocalTrabalhoID"),
                                        {{"EmpresaID", v.empresaSessao()}, {"Titulo", v.texto(150, QStringLiteral("LOCAL %1 ").arg(l))}});
    const std::pair<int, qint64> periodos[] = {{v.pessoaContratada(), lugares[0]}, {v.pessoaContratada(), lugares[1]},
                                               {v.outraContratada(), lugares[0]}};
    int n = 0;
    for (const auto& [pessoa, lugar] : periodos)
        for (int i = 0; i < 3; ++i, ++n)
            db.insertReturningId(QStringLiteral("ColaboradorLocalTrabalho"), QStringLiteral("ColaboradorLocalTrabalhoID"),
                                 {{"LocalTrabalhoID", lugar},
                                  {"ColaboradorID", pessoa},
                                  {"DataInicio", v.data(QDate(2025, 1 + n, 10))},
                                  {"DataTermino", i == 0 ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(v.data(QDate(2025, 2 + n, 9)))},
                                  {"Obs", v.texto(150, QStringLiteral("OBSERVAÇÃO %1 ").arg(n))}});
    return lugares[0];
}

} // namespace

platform::report::Document SimulacaoDeReajuste(Varredura& v)
{
    auto& db = v.banco();
    // Salaries of ten digits, career steps and teams of long names, or none of them.
    db.execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = :s WHERE EmpresaID = :e AND DataRescisao IS NULL"),
               {{"s", v.vazios() ? QStringLiteral("0") : v.valor().toDatabase()}, {"e", v.empresaSessao()}});
    if (!v.vazios()) {
        qint64 passo = 0;
        for (int ordem : {1, 2})
            passo = db.insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                         {{"TituloID", v.tituloSessao()},
                                          {"Titulo", v.texto(300, QStringLiteral("NÍVEL %1 ").arg(ordem))},
                                          {"SalarioInicio", QStringLiteral("1000")},
                                          {"SalarioFim", QStringLiteral("9999999999")},
                                          {"Ordem", ordem}});
        db.execute(QStringLiteral("UPDATE Colaborador SET TituloPlanoCarreiraID = :p WHERE ColaboradorID = :c"),
                   {{"p", passo}, {"c", v.pessoaContratada()}});
        for (int i = 0; i < 3; ++i) {
            const qint64 equipe = db.insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                                       {{"EmpresaID", v.empresaSessao()},
                                                        {"Nome", v.texto(150, QStringLiteral("EQUIPE %1 ").arg(i))}});
            db.execute(QStringLiteral("INSERT INTO EquipeMembro (EquipeID, ColaboradorID) VALUES (:e, :c)"),
                       {{"e", equipe}, {"c", v.pessoaContratada()}});
        }
    }
    platform::ui::MensagemScript mensagens;
    TfrmReajusteSalarial f;
    f.findChild<QCheckBox*>(QStringLiteral("ckExibirCargo"))->setChecked(true);
    f.findChild<QLineEdit*>(QStringLiteral("txtReajuste"))->setText(QStringLiteral("5"));
    mensagens.responde(true);
    f.findChild<QPushButton*>(QStringLiteral("btnSimular"))->click();
    return f.RelatorioSimulacao(v.logo())->generate();
}

platform::report::Document OcorrenciasPorColaborador(Varredura& v)
{
    return agrupadas<TfrmRelatorioOcorrenciasSelecionadas>(v);
}

platform::report::Document OcorrenciasPorTipo(Varredura& v)
{
    return agrupadas<TfrmRelatorioOcorrenciasSelecionadasOcorrencia>(v);
}

platform::report::Document OcorrenciasPorData(Varredura& v)
{
    return agrupadas<TfrmRelatorioOcorrenciasData>(v);
}

platform::report::Document IndicadoresDeOcorrencias(Varredura& v)
{
    const OcorrenciasEscritas o = ocorrencias(v);
    platform::ui::MensagemScript mensagens;
    TfrmRelatorioOcorrenciaIndicadores f(nullptr, QDate(), QDate(), o.tipos, false, true);
    return paginas(f.previa());
}

platform::report::Document EntrevistaDeDesligamento(Varredura& v)
{
    // The questionnaire has no data but the company's: its header and the footer lines.
    // Without a logo the screen prints nothing, so that pass lays it out without one.
    if (v.vazios())
        return TfrmRelDesligamento::Relatorio(QImage())->generate();
    TfrmRelDesligamento f;
    return paginas(f.previa());
}

platform::report::Document LocaisDoColaborador(Varredura& v)
{
    locais(v);
    platform::ui::MensagemScript mensagens;
    TfrmLocalTrabalhoRelatorio f(nullptr, 0, v.pessoaContratada(), 0);
    return paginas(f.previa());
}

platform::report::Document ColaboradoresDoLocal(Varredura& v)
{
    const qint64 lugar = locais(v);
    platform::ui::MensagemScript mensagens;
    TfrmLocalTrabalhoRelatorio f(nullptr, 1, 0, lugar);
    return paginas(f.previa());
}

} // namespace kvtest
