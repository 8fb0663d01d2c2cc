-- The mail jobs mark each claim with a token of their own: a runner writes the result of
-- a send (sent, failed, retry time) only while the row still carries its token, so a late
-- answer of a runner whose claim was taken over never undoes the other runner's result.
ALTER TABLE EnviarEmail ADD Reserva VARCHAR(32);
ALTER TABLE TreinamentoEmail ADD Reserva VARCHAR(32);
ALTER TABLE LoginAcessoLog ADD Reserva VARCHAR(32);
ALTER TABLE NotificacaoEnviada ADD Reserva VARCHAR(32);
ALTER TABLE ColaboradorOcorrencia ADD AvisoReserva VARCHAR(32);

-- A first password lives only until it has served: sent, given up, or the user has
-- logged in since.
UPDATE LoginAcessoLog SET Senha = NULL WHERE Senha IS NOT NULL AND Enviado IN (1, 3);
UPDATE LoginAcessoLog SET Senha = NULL
 WHERE Senha IS NOT NULL
   AND EXISTS (SELECT 1 FROM Usuario U INNER JOIN LogAcesso L ON L.UsuarioID = U.UsuarioID
               WHERE U.EmpresaID = LoginAcessoLog.EmpresaID AND LOWER(U.Email) = LOWER(LoginAcessoLog.Login));
