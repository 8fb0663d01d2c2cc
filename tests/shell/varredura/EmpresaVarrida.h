#pragma once
// The company both form sweeps open their forms on: registered as a customer registers
// itself, with people of every status, a branch, vacation periods, a holiday, a team, a
// training with its files and dates, a loan with an instalment and a job title with a
// career-plan level, so that the forms (and their grids) open on data. The rows are written
// once into a template each case copies (GravaEmpresaVarrida); each case then opens the
// session of the user the registration made (AbreSessaoVarrida).
#include "core/Utils.h"
#include "core/udm.h"
#include "hosted/CriaExamesPadrao.h"
#include "hosted/Pc_CadastroEmpresa.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "platform/db/Database.h"

#include <QBuffer>
#include <QImage>

inline constexpr const char* kEmailVarrido = "marta@horizonte.com.br";

inline void GravaEmpresaVarrida(platform::db::Database& db, const QDateTime& agora)
{
    hosted::SolicitacaoEmpresa s;
    s.RazaoSocial = QStringLiteral("Vidraçaria Horizonte Ltda");
    s.NomeFantasia = QStringLiteral("Vidraçaria Horizonte");
    s.CNPJ = QStringLiteral("11222333000181");
    s.Email = QString::fromUtf8(kEmailVarrido);
    s.NomeContato = QStringLiteral("Marta Lima");
    s.Telefone = QStringLiteral("(11) 98765-4321");
    s.EstadoID = db.scalar(QStringLiteral("select EstadoID from Estado where Estado = 'São Paulo'")).toInt();
    s.CidadeID = db.scalar(QStringLiteral("select CidadeID from Cidade where Cidade = 'Campinas' and EstadoID = :e"),
                           {{"e", s.EstadoID}}).toInt();
    s.Mercado = 28;
    s.MercadoLetra = QStringLiteral("E");
    s.TipoLetra = QStringLiteral("P");
    const auto r = hosted::Pc_CadastroEmpresa(db, s, CriptografaSenha(QStringLiteral("Senha123")), QString(),
                                             QStringLiteral("T"), agora);
    const int empresa = int(r.EmpresaID);
    // A company with its logo, as the report commands expect: without one they only
    // tell how to add it (a behaviour their own tests check).
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "JPG");
    db.execute(QStringLiteral("update Empresa set Logotipo = :l where EmpresaID = :e"), {{"l", jpeg}, {"e", empresa}});

    const qint64 filial = db.insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                         {{"NomeFantasia", QStringLiteral("Horizonte Sul")},
                          {"RazaoSocial", QStringLiteral("Horizonte Sul Ltda")},
                          {"EmpresaMatrizID", empresa},
                          {"EstadoID", s.EstadoID},
                          {"CidadeID", s.CidadeID}});
    const auto pessoa = [&](const QString& nome) {
        return db.insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                    {{"EmpresaID", empresa}, {"Nome", nome}, {"Rejeitado", 0}, {"Deficiente", 0}});
    };
    const auto periodo = [&](qint64 p, const QDate& admissao, const QVariant& rescisao) {
        db.insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                             {{"EmpresaID", empresa},
                              {"ColaboradorID", p},
                              {"DataAdmissao", admissao},
                              {"DataRescisao", rescisao},
                              {"Tipo", QStringLiteral("M")},
                              {"Salario", QStringLiteral("3500.0000")},
                              {"DataInicioFerias", admissao}});
    };
    const qint64 ana = pessoa(QStringLiteral("Ana Contratada"));
    db.execute(QStringLiteral("update Colaborador set EmpresaIDFilial = :f where ColaboradorID = :p"), {{"f", filial}, {"p", ana}});
    periodo(ana, QDate(2023, 5, 2), QVariant(QMetaType(QMetaType::QDate)));
    // Her periodic exam, for the renewal dialog.
    hosted::CriaExamesPadrao(db, empresa);
    db.execute(QStringLiteral("insert into MedicinaOcupacionalExam (MedicinaOcupacionalID, ColaboradorID, DataRealizado) "
                              "select MedicinaOcupacionalID, :p, :d from MedicinaOcupacional where EmpresaID = :e "
                              "and DiasValidade = 365"),
               {{"p", ana}, {"d", QDate(2025, 5, 2)}, {"e", empresa}});
    periodo(pessoa(QStringLiteral("Carlos Demitido")), QDate(2019, 2, 1), QDate(2022, 7, 29));
    pessoa(QStringLiteral("Eva Candidata"));
    hosted::prcAtualizaFeriasEmpresa(db, empresa);
    db.insertReturningId(QStringLiteral("Feriado"), QStringLiteral("FeriadoID"),
                         {{"EmpresaID", empresa}, {"Data", QDate(2026, 4, 21)}, {"Ano", 2026},
                          {"Feriado", QStringLiteral("Tiradentes")}, {"Tipo", QStringLiteral("N")}});
    // A team with a member and an ideal team, so that the team register's pages show.
    const qint64 equipe = db.insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                               {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Equipe Comercial")}});
    db.execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)"), {{"e", equipe}, {"c", ana}});
    db.insertReturningId(QStringLiteral("EquipeIdeal"), QStringLiteral("EquipeIdealID"),
                         {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Equipe Comercial Ideal")}});
    const qint64 treinamento = db.insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                             {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Brigada de Incêndio")}, {"Concluido", 0}});
    db.insertReturningId(QStringLiteral("Arquivos"), QStringLiteral("ArquivosID"),
                         {{"EmpresaID", empresa}, {"TreinamentoID", treinamento},
                          {"Titulo", QStringLiteral("Apostila de prevenção e combate a incêndios")},
                          {"NomeArquivo", QStringLiteral("apostila-brigada-2026.pdf")}, {"Bytes", qint64(4)},
                          {"Arquivo", QByteArray("%PDF")}, {"UsuarioID", r.UsuarioID},
                          {"DataHora", QDateTime(QDate(2026, 3, 2), QTime(9, 30))}});
    // A row in each grid typed in place that the sweeps reach: the training's dates, a loan's
    // instalments, the levels of a job title's career plan.
    db.insertReturningId(QStringLiteral("TreinamentoData"), QStringLiteral("TreinamentoDataID"),
                         {{"TreinamentoID", treinamento}, {"Data", QDate(2026, 6, 15)}, {"Inicio", QTime(8, 0)},
                          {"Termino", QTime(12, 0)}, {"Intervalo", QTime(0, 15)}});
    const qint64 emprestimo = db.insertReturningId(QStringLiteral("Emprestimo"), QStringLiteral("EmprestimoID"),
                                                   {{"EmpresaID", empresa}, {"ColaboradorID", ana},
                                                    {"Titulo", QStringLiteral("Empréstimo para reforma")},
                                                    {"DataCadastro", QDateTime(QDate(2026, 1, 5), QTime(10, 0))}});
    db.insertReturningId(QStringLiteral("EmprestimoParcela"), QStringLiteral("EmprestimoParcelaID"),
                         {{"EmprestimoID", emprestimo}, {"Descricao", QStringLiteral("Parcela 1")},
                          {"Valor", QStringLiteral("250.0000")}, {"DataVencimento", QDate(2026, 2, 10)},
                          {"DataPagamento", QDate(2026, 2, 9)}});
    const qint64 familia = db.insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                {{"EmpresaID", empresa}, {"Familia", QStringLiteral("Vendas")}});
    const qint64 titulo = db.insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                               {{"EmpresaID", empresa}, {"FamiliaID", familia},
                                                {"Titulo", QStringLiteral("Vendedor")}, {"Ocultar", 0}});
    db.insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                         {{"TituloID", titulo}, {"Titulo", QStringLiteral("Vendedor Júnior")}, {"Ordem", 1},
                          {"SalarioInicio", QStringLiteral("2500.0000")}, {"SalarioFim", QStringLiteral("3200.0000")},
                          {"ReajusteMax", 10.0}, {"Mes", 6}, {"MesFim", 24}});
}

// The session of the company's contact, the user of every case; answers the company's key.
inline int AbreSessaoVarrida(platform::db::Database& db)
{
    const QString email = QString::fromUtf8(kEmailVarrido);
    const auto usuario = db.records(
        QStringLiteral("select u.EmpresaID, u.UsuarioID, u.GrupoAcessoID, e.NomeFantasia, u.Nome from Usuario u "
                       "join Empresa e on e.EmpresaID = u.EmpresaID where u.Email = :m"),
        {{"m", email}});
    if (usuario.size() != 1)
        return 0;
    const int empresa = usuario.first().value(0).toInt();
    dm->EmpresaID = empresa;
    dm->UsuarioID = usuario.first().value(1).toInt();
    dm->GrupoAcessoID = usuario.first().value(2).toInt();
    dm->Email = email;
    dm->NomeFantasia = usuario.first().value(3).toString();
    dm->NomeColaborador = usuario.first().value(4).toString();
    AbreDataSetEmpresa(dm->cdsTitulo, empresa);
    return empresa;
}
