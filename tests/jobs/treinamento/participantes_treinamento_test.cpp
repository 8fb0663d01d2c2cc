// Tab "Colaboradores Inscritos" and tab "Notificações" of the training form: the two
// sources of people, sending and removing, the renewal dates recorded as course records
// (also when leaving the tab or closing), and the notifications of the training.
#include "FormTreinamento.h"

#include "core/colaborador/CasosContratados.h"

#include "core/email/ufrmConfigEnvioNotificacao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using platform::ui::MensagemScript;

namespace {

class ParticipantesTreinamento : public kvtest::FormTreinamentoTest {
protected:
    void SetUp() override
    {
        FormTreinamentoTest::SetUp();
        ana = criaPessoa(empresa, QStringLiteral("Ana"));
        periodo(empresa, ana, QDate(2020, 1, 6));
        bruno = criaPessoa(empresa, QStringLiteral("Bruno"));
        periodo(empresa, bruno, QDate(2019, 5, 2), QDate(2024, 1, 31));
        candidata = criaPessoa(empresa, QStringLiteral("Carla Candidata"));
        criaPessoa(gemea, QStringLiteral("Dora da Gêmea"));
    }

    TfraTreinamentoParticipantes* p() const { return form->fraParticipantes; }
    QStringList disponiveis() const { return coluna(p()->cdsDisponiveis, "Nome"); }
    QStringList inscritos() const { return coluna(p()->cdsParticipantes, "Nome"); }
    void selecionaDisponivel(const QString& nome)
    {
        ASSERT_TRUE(p()->cdsDisponiveis.locate(QStringLiteral("Nome"), nome));
    }
    void selecionaInscrito(const QString& nome)
    {
        ASSERT_TRUE(p()->cdsParticipantes.locate(QStringLiteral("Nome"), nome));
    }
    // Types a renewal date into the participant's row as a user does.
    void digitaRenovacao(const QString& nome, const QString& texto)
    {
        const int linha = inscritos().indexOf(nome);
        ASSERT_GE(linha, 0);
        auto* g = p()->dbgRenovacao;
        const QModelIndex i = g->model()->index(linha, 1);
        g->setFocus();
        g->setCurrentIndex(i);
        g->edit(i);
        auto* editor = editorAberto(g);
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QDate renovacao(int treinamento, int pessoa)
    {
        return platform::db::Database::toDate(db().scalar(QStringLiteral("select DataRenovacao from ColaboradorCursos "
                                                                         "where TreinamentoID = :t and ColaboradorID = :c"),
                                                          {{"t", treinamento}, {"c", pessoa}}));
    }

    int ana = 0, bruno = 0, candidata = 0;
};

TEST_F(ParticipantesTreinamento, TodosDaEmpresaEEquipesComAdmitidos)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Empilhadeira"), 12);
    abre();
    detalhes(t, form->tabColaboradoresInscritos);
    EXPECT_TRUE(p()->rbTodosAdmitidos->isChecked());
    EXPECT_FALSE(p()->cmbEquipe->isVisible());
    // Candidates and dismissed people alike, never the twin company's.
    EXPECT_EQ(disponiveis(), QStringList({"Ana", "Bruno", "Carla Candidata"}));

    // No team with a current member: back to everyone, and the choice is locked.
    const int demitidos = equipe(empresa, QStringLiteral("Demitidos"));
    membro(demitidos, bruno);
    QTest::mouseClick(p()->rbDeUmaEquipe, Qt::LeftButton);
    EXPECT_TRUE(p()->rbTodosAdmitidos->isChecked());
    EXPECT_FALSE(p()->rgListarColaboradores->isEnabled());
    EXPECT_EQ(disponiveis().size(), 3);
}

TEST_F(ParticipantesTreinamento, MembrosDaEquipeEscolhida)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Empilhadeira"), 12);
    const int vendas = equipe(empresa, QStringLiteral("Vendas"));
    membro(vendas, ana);
    membro(vendas, candidata);
    const int armazem = equipe(empresa, QStringLiteral("Armazém"));
    membro(armazem, ana);
    membro(armazem, bruno);
    const int soDemitidos = equipe(empresa, QStringLiteral("Antiga"));
    membro(soDemitidos, bruno);
    const int daGemea = equipe(gemea, QStringLiteral("Gêmea"));
    membro(daGemea, ana);
    abre();
    detalhes(t, form->tabColaboradoresInscritos);
    QTest::mouseClick(p()->rbDeUmaEquipe, Qt::LeftButton);
    ASSERT_TRUE(p()->cmbEquipe->isVisible());
    QStringList equipes;
    for (int i = 0; i < p()->cmbEquipe->count(); ++i)
        equipes << p()->cmbEquipe->itemText(i);
    EXPECT_EQ(equipes, QStringList({"Armazém", "Vendas"}));
    EXPECT_EQ(disponiveis(), QStringList({"Ana", "Bruno"}));
    p()->cmbEquipe->setCurrentIndex(1);
    emit p()->cmbEquipe->activated(1);
    EXPECT_EQ(disponiveis(), QStringList({"Ana", "Carla Candidata"}));
}

TEST_F(ParticipantesTreinamento, EquipesOferecidasTemUmEmpregadoDaRegraDaSituacao)
{
    // Before the status rule a team whose only member was rejected with an open period, or
    // had an open period without admission date, was offered.
    const auto casos = kvtest::CriaCasosContratados(db(), empresa, gemea);
    const struct {
        const char* nome;
        qint64 membro;
    } equipes[] = {{"Duas Abertas", casos.duasAbertas}, {"Rejeitada", casos.rejeitada}, {"Sem Admissão", casos.semAdmissao},
                   {"Outra Empresa", casos.outraEmpresa}, {"Demitida", casos.demitida}};
    for (const auto& e : equipes)
        membro(equipe(empresa, QString::fromUtf8(e.nome)), int(e.membro));
    const int t = criaTreinamento(empresa, QStringLiteral("Empilhadeira"), 12);
    abre();
    detalhes(t, form->tabColaboradoresInscritos);
    QTest::mouseClick(p()->rbDeUmaEquipe, Qt::LeftButton);
    ASSERT_TRUE(p()->cmbEquipe->isVisible());
    QStringList oferecidas;
    for (int i = 0; i < p()->cmbEquipe->count(); ++i)
        oferecidas << p()->cmbEquipe->itemText(i);
    EXPECT_EQ(oferecidas, QStringList({"Duas Abertas"}));
}

TEST_F(ParticipantesTreinamento, EnviarERemoverComCursos)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Empilhadeira"), 12);
    abre();
    detalhes(t, form->tabColaboradoresInscritos);
    MensagemScript script;
    EXPECT_TRUE(p()->dbgRenovacao->isVisible());
    EXPECT_FALSE(p()->dbgParticipantes->isVisible());
    EXPECT_TRUE(p()->findChild<QToolButton*>(QStringLiteral("spdSalvarParticipantes"))->isVisible());

    selecionaDisponivel(QStringLiteral("Bruno"));
    p()->actEnviar->trigger();
    EXPECT_EQ(disponiveis(), QStringList({"Ana", "Carla Candidata"}));
    EXPECT_EQ(inscritos(), QStringList({"Bruno"}));
    EXPECT_TRUE(p()->actEnviar->isEnabled());
    EXPECT_TRUE(p()->actEnviarTodos->isEnabled());
    EXPECT_FALSE(p()->actRemoverTodos->isEnabled());
    EXPECT_EQ(participantes(t), 1);
    p()->actEnviarTodos->trigger();
    EXPECT_TRUE(disponiveis().isEmpty());
    EXPECT_EQ(inscritos(), QStringList({"Ana", "Bruno", "Carla Candidata"}));
    EXPECT_FALSE(p()->actEnviar->isEnabled());
    EXPECT_EQ(form->TotalAtualizacaoMembros, 3);
    EXPECT_TRUE(script.vazio());

    for (const int pessoa : {ana, bruno, candidata})
        curso(t, pessoa, QDate(2026, 1, 5));
    p()->CarregaParticipantes();
    selecionaInscrito(QStringLiteral("Bruno"));
    p()->actRemover->trigger(); // No
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Se você remover o participante, o registro do treinamento será removido de seus cursos e formação.\r\r"
                             "Tem certeza que deseja remover o participante selecionado?"));
    EXPECT_EQ(participantes(t), 3);
    script.responde(true);
    p()->actRemover->trigger();
    EXPECT_EQ(inscritos(), QStringList({"Ana", "Carla Candidata"}));
    EXPECT_EQ(disponiveis(), QStringList({"Bruno"}));
    EXPECT_EQ(cursos(t), 2);

    script.responde(true);
    p()->actRemoverTodos->trigger();
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Se você remover os participantes, o registro do treinamento de seus cursos e formações serão removidos.\r\r"
                             "Tem certeza que deseja remover todos os participantes?"));
    EXPECT_TRUE(inscritos().isEmpty());
    EXPECT_EQ(cursos(t), 0);
    EXPECT_EQ(participantes(t), 0);

    // Back on the list the counts follow.
    participante(t, ana);
    clicaAba(form->pgcPrincipal, form->tabLista);
    EXPECT_EQ(form->cdsTreinamento.value(QStringLiteral("calcTotalParticipantes")).toInt(), 1);
}

TEST_F(ParticipantesTreinamento, RenovacaoObrigatoriaAoSairGravadaUmaVez)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Empilhadeira"), 12);
    participante(t, bruno);
    curso(t, bruno, {}); // recorded elsewhere without a date: never holds the tab
    abre();
    detalhes(t, form->tabColaboradoresInscritos);
    MensagemScript script;
    selecionaDisponivel(QStringLiteral("Ana"));
    p()->actEnviar->trigger();

    // Without a date the tab stays, and the form does not close.
    clicaAba(form->pgcDetalhe, form->tabNotificacoes);
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabColaboradoresInscritos);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar a data da Ultima renovação do colaborador."));
    EXPECT_EQ(p()->cdsParticipantes.value(QStringLiteral("Nome")).toString(), QStringLiteral("Ana"));
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(cursos(t), 1);

    // A recorded row takes no typing.
    const QModelIndex gravada = p()->dbgRenovacao->model()->index(inscritos().indexOf(QStringLiteral("Bruno")), 1);
    p()->dbgRenovacao->edit(gravada);
    EXPECT_TRUE(p()->dbgRenovacao->viewport()->findChildren<QLineEdit*>().isEmpty());

    digitaRenovacao(QStringLiteral("Ana"), QStringLiteral("05022026"));
    script.limpa();
    clicaAba(form->pgcDetalhe, form->tabNotificacoes);
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabNotificacoes);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Participantes salvos com sucesso."));
    EXPECT_EQ(renovacao(t, ana), QDate(2026, 2, 5));

    // Saving again writes nothing more.
    clicaAba(form->pgcDetalhe, form->tabColaboradoresInscritos);
    script.limpa();
    p()->actSalvarParticipantes->trigger();
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(cursos(t), 2);
    EXPECT_EQ(coluna(p()->cdsParticipantes, "DataUltimaRenovacao"), QStringList({"05/02/2026", ""}));
    EXPECT_TRUE(form->close());
}

TEST_F(ParticipantesTreinamento, ParticipantesGravadosMostramAValidade)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Empilhadeira"), 12);
    for (int p : {ana, bruno, candidata})
        participante(t, p);
    curso(t, ana, QDate(2025, 3, 20));
    curso(t, bruno, {});
    abre();
    detalhes(t, form->tabColaboradoresInscritos);
    EXPECT_EQ(inscritos(), QStringList({"Ana", "Bruno", "Carla Candidata"}));
    // Recorded rows: as the renewal screen says; a row not recorded yet says nothing.
    EXPECT_EQ(coluna(p()->cdsParticipantes, "calcValidade"), QStringList({"Valido por 10 dias", "Vencido", ""}));
    EXPECT_EQ(p()->dbgRenovacao->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Validade"));
}

TEST_F(ParticipantesTreinamento, ConcluidoRecusaEnviarERemover)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Integração"), semNumero(), QStringLiteral("M"), true);
    participante(t, ana);
    abre();
    seleciona(t);
    // Right after a save the tab shows; for a concluded training the lists are locked.
    form->pgcPrincipal->setCurrentWidget(form->tabDetalhes);
    form->pgcDetalhe->setTabVisible(form->pgcDetalhe->indexOf(form->tabColaboradoresInscritos), true);
    form->pgcDetalhe->setCurrentWidget(form->tabColaboradoresInscritos);
    form->pgcDetalheChange();
    EXPECT_TRUE(p()->dbgParticipantes->isVisible());
    EXPECT_FALSE(p()->dbgRenovacao->isVisible());
    MensagemScript script;
    for (QAction* a : {p()->actEnviar, p()->actEnviarTodos, p()->actRemover}) {
        script.limpa();
        a->trigger();
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível editar um treinamento concluído.")) << a->objectName().toStdString();
    }
    EXPECT_EQ(participantes(t), 1);
}

TEST_F(ParticipantesTreinamento, NotificacoesDoTreinamento)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Empilhadeira"), 12);
    const int outro = criaTreinamento(empresa, QStringLiteral("Outro"));
    db().execute(QStringLiteral("update Colaborador set Email = 'ana@kavelta.com.br' where ColaboradorID = :c"), {{"c", ana}});
    const auto aviso = [&](int treinamento, const QString& assunto) {
        return int(db().insertReturningId(QStringLiteral("TreinamentoEmail"), QStringLiteral("TreinamentoEmailID"),
                                          {{"TreinamentoID", treinamento}, {"Data", QDate(2026, 4, 1)}, {"Assunto", assunto},
                                           {"Mensagem", QStringLiteral("M")}, {"Descricao", QStringLiteral("Só para consulta")},
                                           {"Enviado", 0}}));
    };
    const int existente = aviso(t, QStringLiteral("Lembrete"));
    aviso(outro, QStringLiteral("Do outro"));
    aviso(criaTreinamento(gemea, QStringLiteral("Gêmea")), QStringLiteral("Da gêmea"));
    abre();
    seleciona(t);
    form->actIrParaNotificacoes->trigger();
    EXPECT_EQ(form->pgcPrincipal->currentWidget(), form->tabDetalhes);
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabNotificacoes);
    auto* n = form->fraNotificacoes;
    EXPECT_EQ(coluna(n->cdsNotificacao, "Assunto"), QStringList({"Lembrete"}));
    EXPECT_EQ(n->dbmDetalhesEmail->toPlainText(), QStringLiteral("Só para consulta"));

    MensagemScript script;
    quandoAbrir<TfrmConfigEnvioNotificacao>([&](TfrmConfigEnvioNotificacao* d) {
        EXPECT_EQ(d->TreinamentoID, t);
        EXPECT_EQ(d->treinamentoEmailID, 0);
        kvtest::digita(d->edtAssunto, QStringLiteral("Convocação"));
        d->memMensagem->setPlainText(QStringLiteral("Compareça."));
        QTest::mouseClick(d->btnSalvar, Qt::LeftButton);
    });
    n->actNovaNotificacao->trigger();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TreinamentoEmail where TreinamentoID = :t and Assunto = 'Convocação'"), {{"t", t}}), 1);
    // The newest day first; the one just saved is selected.
    EXPECT_EQ(coluna(n->cdsNotificacao, "Assunto"), QStringList({"Lembrete", "Convocação"}));
    EXPECT_EQ(n->cdsNotificacao.value(QStringLiteral("Assunto")).toString(), QStringLiteral("Convocação"));

    ASSERT_TRUE(n->cdsNotificacao.locate(QStringLiteral("TreinamentoEmailID"), existente));
    quandoAbrir<TfrmConfigEnvioNotificacao>([&](TfrmConfigEnvioNotificacao* d) {
        EXPECT_EQ(d->treinamentoEmailID, existente);
        kvtest::digita(d->edtAssunto, QStringLiteral("Lembrete final"));
        QTest::mouseClick(d->btnSalvar, Qt::LeftButton);
    });
    n->actEditarNotificacao->trigger();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(coluna(n->cdsNotificacao, "Assunto"), QStringList({"Lembrete final", "Convocação"}));
}

} // namespace
